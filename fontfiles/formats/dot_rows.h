// A character's dots as packed rows: the top row first, the leftmost dot in bit 7 of a row's first byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/geometry.h"

// Rows that lie in someone else's memory, `stride` bytes apart. Bits beyond the width are ignored.
struct DotView {
    ByteView bytes;
    Size size;
    size_t stride = BytesForDots(size.width);

    ByteView Row(int row) const { return bytes.subspan(row * stride, BytesForDots(size.width)); }
};

// Bits beyond the width are kept 0.
struct DotRows {
    Size size;
    Bytes bytes = Bytes(Stride() * size.height);  // DotRows{size} is blank

    bool operator==(const DotRows&) const = default;
    operator DotView() const { return {bytes, size}; }
    bool Empty() const { return bytes.empty(); }
    size_t Stride() const { return BytesForDots(size.width); }
    ByteSpan Row(int row) { return ByteSpan(bytes).subspan(row * Stride(), Stride()); }
    ByteView Row(int row) const { return ByteView(bytes).subspan(row * Stride(), Stride()); }
    bool Dot(int column, int row) const { return bytes[row * Stride() + column / 8] & 0x80 >> column % 8; }
    void SetDot(int column, int row) { bytes[row * Stride() + column / 8] |= 0x80 >> column % 8; }
};

// An upright character and where it stands from the pen.
struct PlacedChar {
    DotRows dots;
    int left = 0;  // the column of the leftmost dots
    int top = 0;   // the top row, counted upward from the baseline row
    int advance = 0;

    bool operator==(const PlacedChar&) const = default;
    int Bottom() const { return top - dots.size.height + 1; }
};

// The character cut down to `count` of its rows, which keep their places.
PlacedChar RowsOfChar(const PlacedChar& character, int first, int count);

// Copies `count` dots, from the column `first` of a row, to the start of another, and clears the bits beyond them.
void CopyDots(ByteView from, int first, int count, ByteSpan to);

// A copy with blank dots added on the right, up to a width that is at least the view's.
DotRows WidenedRows(DotView rows, int width);

// A quarter turn counterclockwise, as a landscape font holds its characters: the rightmost column becomes the top row.
DotRows TurnedToLandscape(DotView upright);
DotRows TurnedUpright(DotView landscape);

// Reads eight rows, `step` apart from `firstRow` down, as one byte for each column with the top row in bit 7. Rows
// outside the view are blank.
void RowsToColumns(DotView rows, int firstRow, int step, ByteSpan columns);
// The reverse. Rows that do not exist are dropped.
void ColumnsToRows(ByteView columns, int firstRow, int step, DotRows& rows);
