// The character that the effects work on, at one byte to a dot.
#pragma once

#include "fontfiles/formats/dot_rows.h"

// A pixel's bits. The shadow has the same four in the high half.
constexpr uint8_t PIXEL_SHAPE = 0x01, PIXEL_BAND = 0x02, PIXEL_CORE = 0x04, PIXEL_MARK = 0x08;
constexpr uint8_t PIXEL_SHADOW_SHAPE = PIXEL_SHAPE << 4, PIXEL_SHADOW_BAND = PIXEL_BAND << 4;
constexpr uint8_t PIXEL_BLACK = PIXEL_SHAPE | PIXEL_BAND | PIXEL_SHADOW_SHAPE | PIXEL_SHADOW_BAND;

// Blank columns and rows around a character, which a shadow can grow into.
struct Margins {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Rows count downward from the block's start.
struct WorkBitmap {
    ByteSpan block;
    Margins margins;
    int rowLength = 0;
    int rows = 0, columns = 0;  // in use; the right and bottom margins lie beyond them
    int originColumn = 0, advanceColumn = 0, baselineRow = 0;

    ByteSpan Row(int row) const { return block.subspan(size_t(row) * rowLength, columns); }
    // The rows in use as one run, with their blank ends.
    ByteSpan Pixels() const { return block.first(size_t(rows) * rowLength); }
};

// Makes the character the bitmap's shape, in rows that have `spareColumns` more than it and the margins need. False,
// after a report, when the block is too small.
[[nodiscard]] bool LoadWorkBitmap(WorkBitmap& bitmap, const PlacedChar& character, int spareColumns);
void ReportCharTooLarge(const WorkBitmap& bitmap);

// The box of the black pixels. The advance is at least one dot.
PlacedChar BlackChar(const WorkBitmap& bitmap);
