// The dots of one glyph, as runs, and their way to and from streams of bits. Row 0 is the top row.
#pragma once

#include <vector>

#include "platform/bytes.h"

// A stretch of black dots in one row.
struct GlyphRun {
    int row = 0, start = 0, length = 0;

    bool operator==(const GlyphRun&) const = default;
};

// Blackens a stretch of a bit stream, which counts from bit 7 of its first byte.
void SetBits(ByteSpan stream, size_t first, size_t count);
// Appends the runs of the row that begins at a bit of a stream. Bits beyond the end of the stream are white.
void AppendRowRuns(std::vector<GlyphRun>& runs, int row, ByteView stream, size_t firstBit, int width);
