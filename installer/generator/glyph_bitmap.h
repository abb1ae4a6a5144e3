// The dots of one glyph, as runs and as packed rows. Row 0 is the top row.
#pragma once

#include <span>
#include <vector>

#include "platform/bytes.h"
#include "platform/geometry.h"

// A stretch of black dots in one row.
struct GlyphRun {
    int row = 0, start = 0, length = 0;

    bool operator==(const GlyphRun&) const = default;
};

// Every row starts on a byte, with its leftmost dot in bit 7.
struct GlyphBitmap {
    Size size;
    Bytes rows;

    int RowBytes() const { return BytesForDots(size.width); }
};

// The runs must lie within the size.
GlyphBitmap BitmapOfRuns(Size size, std::span<const GlyphRun> runs);

// Blackens a stretch of a bit stream, which counts from bit 7 of its first byte.
void SetBits(ByteSpan stream, size_t first, size_t count);
// Appends the runs of the row that begins at a bit of a stream. Bits beyond the end of the stream are white.
void AppendRowRuns(std::vector<GlyphRun>& runs, int row, ByteView stream, size_t firstBit, int width);
