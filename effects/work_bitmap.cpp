/*
 * Unpacks a character into a bitmap of one byte per dot and packs the black pixels back into a
 * character. LoadWorkBitmap lays out the caller's block, clears it and records where the origin,
 * the advance and the baseline fall. BlackChar measures from these same columns and rows, so a
 * shape that has grown to the left or upward still gets the right offsets. The block is borrowed
 * and its size is fixed; a character that needs more is reported and refused.
 */
#include "effects/work_bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/clock.h"
#include "platform/console.h"

namespace {

// The eight pixels of every byte of dots.
constexpr auto SHAPE_PIXELS = [] {
    // The highest bit is the leftmost pixel: 0xA0 sets pixels 0 and 2.
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (int dots = 0; dots < 256; ++dots)
        for (int i = 0; i < 8; ++i)
            table[dots][i] = dots & 0x80 >> i ? PIXEL_SHAPE : 0;
    return table;
}();

void UnpackRow(ByteView dots, ByteSpan pixels) {
    const size_t whole = pixels.size() / 8;
    for (size_t i = 0; i < whole; ++i)
        std::memcpy(&pixels[8 * i], SHAPE_PIXELS[dots[i]].data(), 8);
    // The last, partial byte: 13 pixels take 8 from the first byte and 5 from the second. With a
    // multiple of eight this loop doesn't run, so no byte past the row is read.
    for (size_t x = 8 * whole; x < pixels.size(); ++x)
        pixels[x] = SHAPE_PIXELS[dots[whole]][x % 8];
}

// Core and mark bits do not make a pixel black.
bool IsBlack(uint8_t pixel) { return pixel & PIXEL_BLACK; }

uint8_t PackedByte(ByteView pixels) {
    int dots = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        dots |= IsBlack(pixels[i]) << (7 - i);
    return static_cast<uint8_t>(dots);
}

void PackRow(ByteView pixels, ByteSpan dots) {
    const size_t whole = pixels.size() / 8;
    for (size_t i = 0; i < whole; ++i)
        dots[i] = PackedByte(pixels.subspan(8 * i, 8));
    // A short last group leaves the low bits of its byte zero.
    if (whole < dots.size())
        dots[whole] = PackedByte(pixels.subspan(8 * whole));
}

// The first and the last black one of some pixels; the first is the greater when there is none.
std::pair<int, int> BlackRange(const Bytes& pixels) {
    // Without a black pixel this gives the size and -1.
    return {std::ranges::find_if(pixels, IsBlack) - pixels.begin(),
            pixels.rend() - std::find_if(pixels.rbegin(), pixels.rend(), IsBlack) - 1};
}

// Collects the bits of each row and column in one pass over the pixels, and looks for black only
// in these sums.
Rect BlackBox(const WorkBitmap& bitmap) {
    Bytes columnBits(bitmap.columns), rowBits(bitmap.rows);
    const ByteSpan columns = columnBits;
    for (int y = 0; y < bitmap.rows; ++y) {
        const ByteView row = bitmap.Row(y);
        uint8_t bits = 0;
        for (size_t x = 0; x < row.size(); ++x) {
            bits |= row[x];
            columns[x] |= row[x];
        }
        rowBits[y] = bits;
    }
    const auto [x0, x1] = BlackRange(columnBits);
    const auto [y0, y1] = BlackRange(rowBits);
    return {x0, x1, y0, y1};
}

// Sets the row length, and gives the part of the block that this size takes with its margins: nothing if it is larger.
ByteSpan FitWorkBitmap(WorkBitmap& bitmap, int rows, int columns) {
    const Margins& margins = bitmap.margins;
    // Set even when the block is too small, because ReportCharTooLarge prints it.
    bitmap.rowLength = columns + margins.left + margins.right + 1;
    const size_t needed = size_t(bitmap.rowLength) * (rows + margins.top + margins.bottom);
    return bitmap.block.first(needed <= bitmap.block.size() ? needed : 0);
}

void ClearWorkBitmap(ByteSpan used) { std::memset(used.data(), 0, used.size()); }

}  // namespace

bool LoadWorkBitmap(WorkBitmap& bitmap, const PlacedChar& character, int spareColumns) {
    const auto [width, height] = character.dots.size;
    // A character that starts below the baseline is moved down by that distance, so that the
    // baseline's row still lies in the bitmap. With a top of -5 it starts 5 rows below the top
    // margin, and the baseline is the margin's first row below.
    const int rowsToBaseline = std::max(0, -character.top);
    const ByteSpan used = FitWorkBitmap(bitmap, rowsToBaseline + height + 1, width + spareColumns);
    if (used.empty()) {
        ReportCharTooLarge(bitmap);
        return false;
    }
    // Loading writes only the character's own pixels, so what the block held before must go first.
    ClearWorkBitmap(used);

    // One blank column is left on each side of the character. FitWorkBitmap adds the left one; the
    // right one comes out of spareColumns.
    const Point corner{bitmap.margins.left + 1, bitmap.margins.top + rowsToBaseline};
    bitmap.columns = corner.x + width + 1;
    bitmap.rows = corner.y + height + 1;
    bitmap.baselineRow = corner.y + character.top;
    bitmap.originColumn = corner.x - character.left;
    // The last column of the advance, not the one after it: origin 7 and advance 20 give 26, and
    // BlackChar gets 26 - 7 + 1 = 20 back.
    bitmap.advanceColumn = bitmap.originColumn + character.advance - 1;
    for (int y = 0; y < height; ++y)
        UnpackRow(character.dots.Row(y), bitmap.Row(corner.y + y).subspan(corner.x, width));
    return true;
}

void ReportCharTooLarge(const WorkBitmap& bitmap) {
    Print("Error: Character will not fit into memory. %ld.\n", bitmap.rowLength);
    for (const int hertz : {800, 700, 600, 500})
        SpeakerBeep(hertz, 2);
}

PlacedChar BlackChar(const WorkBitmap& bitmap) {
    // An advance column left of the origin counts as the origin, which makes the advance 1.
    const int advance = std::max(bitmap.advanceColumn, bitmap.originColumn) - bitmap.originColumn + 1;
    const Rect box = BlackBox(bitmap);
    if (box.Empty())
        return {.advance = advance};

    DotRows dots{{box.Width(), box.Height()}};
    for (int y = box.y0; y <= box.y1; ++y)
        PackRow(bitmap.Row(y).subspan(box.x0, box.Width()), dots.Row(y - box.y0));
    return {std::move(dots), box.x0 - bitmap.originColumn, bitmap.baselineRow - box.y0, advance};
}
