/*
 * Scales, slants and emboldens the ink of one character in place. Each command first makes sure
 * that there is ink, then asks for its numbers, saves the undo state and only then changes the
 * dots. Scaling copies the ink out, clears the buffer and writes a new picture back, while
 * slanting and emboldening work directly on the raster's rows. The buffer's ink box ties the steps
 * together: it selects the rows to work on and has to be widened when ink goes beyond it.
 */
#include "editor/drawing/modify.h"

#include "editor/drawing/edit_ops.h"
#include "editor/drawing/reduce.h"
#include "editor/drawing/undo.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/render.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"
#include "framework/dialogs/prompts.h"
#include "framework/input/pointer.h"

namespace {

constexpr int LARGEST_PERCENTAGE = 29000;
constexpr int LARGEST_BOLDNESS = 500;
// A reduction to more dots than this shows its progress.
constexpr double QUICK_REDUCTION = 500;

bool RequireInk(EditBuffer& buffer) {
    EditRecomputeInk(buffer);
    if (!buffer.HasInk())
        ShowMessageWithBeep("This operation cannot be done because there is no ink in the bitmap.");
    return buffer.HasInk();
}

// The raster's whole rows from the top of the ink box to its bottom.
BitmapSpan InkRows(const EditBuffer& buffer) {
    // The width is that of the whole bitmap and not of the ink, so that slanted or thickened dots
    // have room beside the old ink.
    const Rect ink = PixelBoxToStorage(buffer.ink, buffer);
    return {buffer.raster->data.subspan(static_cast<size_t>(ink.y0) * buffer.raster->bytesPerRow),
            {buffer.range.Width(), ink.Height()}};
}

// Takes in the box as far as the bitmap goes.
void WidenInk(Rect box, EditBuffer& buffer) { EditExtendInk(Intersection(box, buffer.range), buffer); }

// The dots must not be a view of this buffer's raster, since that is cleared first. Empty dots
// leave a blank character that still counts as modified.
void ReplaceInk(const DotRows& dots, Point bottomLeft, EditBuffer& buffer) {
    ClearEditBuffer(buffer);
    ResetInkBox(buffer);
    buffer.modified = true;
    if (dots.Empty())
        return;
    buffer.ink = RectAt(bottomLeft, dots.size);
    CopyRowsToBuffer(buffer, dots.bytes);
}

// The ink grows upwards and to the right, and needs a spare line beyond it.
bool EnlargeBitmap(Percentages scale, EditBuffer& buffer) {
    buffer.modified = true;
    const DotRows dots = CopyInkToRows(buffer);
    const auto columns = CopyCounts(dots.size.width, scale.width), rows = CopyCounts(dots.size.height, scale.height);
    // The spare line is asked for only in a direction that grows: 15 columns of copies at 150
    // percent need 16 columns, while at 100 percent none is added.
    const Rect needed = RectAt({buffer.ink.x0, buffer.ink.y0},
                               {TotalCopies(columns) + (scale.width > 100), TotalCopies(rows) + (scale.height > 100)});
    if (!EditRangeValid(needed, buffer)) {
        ShowMessage("%s expansion too large for this bitmap", needed.y1 > buffer.range.y1 ? "Vertical" : "Horizontal");
        return false;
    }
    ReplaceInk(Replicated(dots, columns, rows), {needed.x0, needed.y0}, buffer);
    WidenInk(needed, buffer);
    return true;
}

DotRows ReduceWithProgress(const DotRows& dots, Percentages scale) {
    const ExactSize size = ReducedSize(dots.size, scale);
    if (size.width * size.height <= QUICK_REDUCTION)
        return ReduceAreaAverage(dots, scale);
    const auto box =
        ProgressOpen("\nCurrently working on character reduction", "REDUCE TOOL WORKING", "* percent done");
    // The added 1 keeps the divisor above zero when there are fewer than ten rows. With 45 rows a
    // tenth is 5, so row 20 reports 20 / 5 * 10 = 40 percent.
    return ReduceAreaAverage(dots, scale, [tenth = size.Whole().height / 10 + 1](int row) {
        if (row % tenth == 0)
            ProgressUpdate(row / tenth * 10);
    });
}

// The ink keeps its left edge, and its distance from the baseline shrinks with it.
bool ReduceBitmap(Percentages scale, EditBuffer& buffer) {
    const DotRows dots = CopyInkToRows(buffer);
    // Asked while the ink is still in the buffer, so a refusal leaves the dots as they were.
    if (!MemoryGranted(PackedSize(ReducedSize(dots.size, scale).Whole()))) {
        ShowMessage("Not enough memory to reduce");
        return false;
    }
    const DotRows reduced = ReduceWithProgress(dots, scale);
    // A bottom at -10 goes to -5 at 50 percent. The upper limit is the highest bottom row at which
    // the reduced picture's top still lies in the range.
    const int bottom =
        std::clamp(buffer.ink.y0 * scale.height / 100, buffer.range.y0, buffer.range.y1 - reduced.size.height + 1);
    ReplaceInk(reduced, {buffer.ink.x0, bottom}, buffer);
    return true;
}

NumberQuestion PercentQuestion(std::string_view side) {
    return {.prompt = Format("Enter percent of original %s", side), .max = LARGEST_PERCENTAGE, .byDefault = 100};
}

NumberQuestion BoldnessQuestion(std::string_view direction) {
    return {.prompt = Format("Enter number of pixels to add for %s boldness", direction), .max = LARGEST_BOLDNESS};
}

}  // namespace

void ScaleCommand(EditWindow& window) {
    EditBuffer& buffer = *window.buffer;
    if (!RequireInk(buffer))
        return;
    const auto answer = AskNumberPair(PercentQuestion("WIDTH"), PercentQuestion("HEIGHT"));
    if (!answer || *answer == std::pair(100, 100))
        return;
    SaveUndo(buffer);
    const auto busy = UsePointerShape(BUSY_POINTER);
    const auto [width, height] = *answer;
    // The answer is split so that growing and shrinking run apart: 150 by 50 becomes 150 by 100 up
    // and then 100 by 50 down.
    const Percentages up{std::max(width, 100), std::max(height, 100)},
        down{std::min(width, 100), std::min(height, 100)};
    const bool enlarged = up != Percentages{} && EnlargeBitmap(up, buffer);
    const bool reduced = down != Percentages{} && ReduceBitmap(down, buffer);
    if (enlarged || reduced)
        RedrawBitmapWindows(buffer);
}

void SlantBitmap(EditWindow& window, Slant direction) {
    EditBuffer& buffer = *window.buffer;
    if (!RequireInk(buffer))
        return;
    // No usable number counts as 0 and ends the command, which also keeps zero out of the division
    // below.
    const int rowsPerColumn = PromptNumber("Enter slant factor: 1 column every n rows", NumberKind::Signed).ValueOr(0);
    if (rowsPerColumn <= 0)
        return;
    SaveUndo(buffer);
    SlantRows(InkRows(buffer), rowsPerColumn, direction);
    // 20 rows at one column every 6 rows lean by 3 columns. Slanting keeps the rows, so the box
    // can be widened afterwards, and only sideways.
    const int lean = buffer.ink.Height() / rowsPerColumn;
    WidenInk(Union(buffer.ink, Shifted(buffer.ink, {direction == Slant::Right ? lean : -lean, 0})), buffer);
    RedrawBitmapWindows(buffer);
}

void BoldBitmap(EditWindow& window) {
    EditBuffer& buffer = *window.buffer;
    if (!RequireInk(buffer))
        return;
    const auto answer = AskNumberPair(BoldnessQuestion("vertical"), BoldnessQuestion("horizontal"));
    if (!answer)
        return;
    SaveUndo(buffer);
    const auto [rows, columns] = *answer;
    // Widened before the rows are taken, unlike in SlantBitmap, because the boldness adds rows
    // above the ink and InkRows covers just the ink box.
    WidenInk(Union(buffer.ink, Shifted(buffer.ink, {columns, rows})), buffer);
    Embolden(InkRows(buffer), {columns, rows});
    RedrawBitmapWindows(buffer);
}
