#include "effects/effect_engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/console.h"

namespace {

constexpr int MOST_PASSES = 998;

enum class Source { Keep, Clear };

// These loops have no branches, so that the compiler can do many pixels at once.
void CopyPixelBit(const WorkBitmap& bitmap, uint8_t to, uint8_t from, Source source) {
    const uint8_t kept = ~(to | (source == Source::Clear ? from : 0));
    for (uint8_t& pixel : bitmap.Pixels())
        pixel = (pixel & kept) | (uint8_t(pixel & from) ? to : uint8_t(0));
}

void ClearPixelBit(const WorkBitmap& bitmap, uint8_t bit) {
    for (uint8_t& pixel : bitmap.Pixels())
        pixel &= ~bit;
}

void SwapPixelNibbles(const WorkBitmap& bitmap) {
    for (uint8_t& pixel : bitmap.Pixels())
        pixel = uint8_t(pixel << 4 | pixel >> 4);
}

// Marks the shape's pixels that have a blank among their eight neighbours; all beyond the bitmap is blank.
void MarkEdgePixels(const WorkBitmap& bitmap) {
    const Bytes blankRow(bitmap.columns);
    Bytes paddedRow(bitmap.columns + 2);
    const ByteSpan solid = paddedRow;  // [x + 1]: column x is shape in this row and in both beside it
    for (int y = 0; y < bitmap.rows; ++y) {
        const ByteSpan row = bitmap.Row(y);
        const ByteView above = y > 0 ? ByteView(bitmap.Row(y - 1)) : blankRow;
        const ByteView below = y + 1 < bitmap.rows ? ByteView(bitmap.Row(y + 1)) : blankRow;
        for (size_t x = 0; x < row.size(); ++x)
            solid[x + 1] = above[x] & row[x] & below[x];
        for (size_t x = 0; x < row.size(); ++x)
            row[x] |= (row[x] & ~(solid[x] & solid[x + 1] & solid[x + 2]) & PIXEL_SHAPE) * PIXEL_MARK;
    }
}

void ErodePass(const WorkBitmap& bitmap) {
    MarkEdgePixels(bitmap);
    for (uint8_t& pixel : bitmap.Pixels())
        pixel &= ~((pixel & PIXEL_MARK) / PIXEL_MARK * PIXEL_SHAPE);
}

bool PatternDot(int pattern, int row, int column) {
    const bool row2 = row & 2, row4 = row & 4, column2 = column & 2, column4 = column & 4;
    switch (pattern) {
    case 1: return row % 4 == 0 && column % 4 == 0 && row4 == column4;
    case 2: return row % 4 == 0 && !column2 && row4 == column4;
    case 3: return row % 4 == 0 && column % 4 == (row4 ? 2 : 0);
    case 4: return row % 2 == 0 && column % 2 == 0 && row2 == column2;
    case 5: return !row2 && row4 == column2;
    case 6: return row % 2 == 0 && row2 == column2;
    case 7: return row2 == column2;
    case 8: return row2 || row4 != column2;
    case 9: return row2 || column2 || row4 == column4;
    default: return false;
    }
}

// The pattern is anchored to the bitmap, not to the character.
void FillPattern(const WorkBitmap& bitmap, int pattern) {
    for (int y = 0; y < bitmap.rows; ++y) {
        const ByteSpan row = bitmap.Row(y);
        for (int x = 0; x < bitmap.columns; ++x)
            if ((row[x] & PIXEL_CORE) && PatternDot(pattern, y, x))
                row[x] |= PIXEL_SHAPE;
    }
}

void FillCore(const WorkBitmap& bitmap, const EffectSpec& spec) {
    if (spec.fillPattern == FILL_SOLID)
        CopyPixelBit(bitmap, PIXEL_SHAPE, PIXEL_CORE, Source::Clear);
    else if (spec.fillPattern != FILL_HOLLOW)
        FillPattern(bitmap, spec.fillPattern);
}

bool StepRuns(int passes) { return passes >= 0 && passes <= MOST_PASSES; }

void ShowLabel(std::string_view label) { ConsoleProgress(Stream::Output, std::string(label) + "\b\b\b\b"); }

void OutlineStep(const WorkBitmap& bitmap, const EffectSpec& spec, std::string_view label) {
    if (!StepRuns(spec.outlinePasses))
        return;
    ShowLabel(label);
    CopyPixelBit(bitmap, PIXEL_CORE, PIXEL_SHAPE, Source::Keep);
    for (int pass = 0; pass < spec.outlinePasses; ++pass)
        ErodePass(bitmap);
    CopyPixelBit(bitmap, PIXEL_BAND, PIXEL_MARK, Source::Clear);
    CopyPixelBit(bitmap, PIXEL_SHAPE, PIXEL_CORE, Source::Keep);
}

void InteriorStep(const WorkBitmap& bitmap, const EffectSpec& spec, std::string_view label) {
    if (!StepRuns(spec.interiorPasses)) {
        ClearPixelBit(bitmap, PIXEL_SHAPE);
        return;
    }
    ShowLabel(label);
    for (int pass = 0; pass < spec.interiorPasses; ++pass)
        ErodePass(bitmap);
    CopyPixelBit(bitmap, PIXEL_CORE, PIXEL_SHAPE, Source::Clear);
    FillCore(bitmap, spec);
}

// The pixels of the Bresenham line from (0, 0) to the vector, without its start.
std::vector<Point> LineSteps(Point vector) {
    const Point right{vector.x >= 0 ? 1 : -1, 0}, down{0, vector.y >= 0 ? 1 : -1};
    const auto [shorter, longer] = std::minmax({std::abs(vector.x), std::abs(vector.y)});
    const Point straight = std::abs(vector.x) == longer ? right : down;
    std::vector<Point> steps(longer);
    Point at;
    int error = 2 * shorter - longer;
    for (Point& step : steps) {
        step = at = at + (error >= 0 ? right + down : straight);
        error += 2 * (error >= 0 ? shorter - longer : shorter);
    }
    return steps;
}

// Drags the shape along the vector and marks the empty pixels that it passes over.
void ExtrudeShadow(WorkBitmap& bitmap, Point vector) {
    const size_t shapeEnd = bitmap.Pixels().size();
    bitmap.columns += std::max(0, vector.x);
    bitmap.rows += std::max(0, vector.y);

    // The margins keep a moved pixel in its row, so the bitmap can be moved as one run.
    const ByteSpan pixels = bitmap.Pixels();
    const Bytes shape(pixels.begin(), pixels.begin() + shapeEnd);
    for (const Point step : LineSteps(vector)) {
        const ptrdiff_t distance = ptrdiff_t(step.y) * bitmap.rowLength + step.x;
        const ByteView from = ByteView(shape).subspan(std::max<ptrdiff_t>(0, -distance));
        const ByteSpan to = pixels.subspan(std::max<ptrdiff_t>(0, distance));
        for (size_t i = 0, count = std::min(from.size(), to.size()); i < count; ++i)
            to[i] |= (from[i] & ~to[i] & PIXEL_SHAPE) * PIXEL_MARK;
    }
}

}  // namespace

void ApplyEffects(WorkBitmap& bitmap, const Effects& effects) {
    if (effects.shadow.active && effects.shadowVector != Point{}) {
        ExtrudeShadow(bitmap, effects.shadowVector);
        CopyPixelBit(bitmap, PIXEL_SHADOW_SHAPE, PIXEL_MARK, Source::Clear);
        SwapPixelNibbles(bitmap);
        OutlineStep(bitmap, effects.shadow, "BOUT");
        InteriorStep(bitmap, effects.shadow, "BINT");
        SwapPixelNibbles(bitmap);
    }
    if (effects.character.active) {
        OutlineStep(bitmap, effects.character, "COUT");
        InteriorStep(bitmap, effects.character, "CINT");
    } else {
        ClearPixelBit(bitmap, PIXEL_SHAPE);
    }
    ShowLabel("    ");
}
