/*
 * Converts between runs of black dots and packed bits, whole bytes at a time where it can.
 * AppendRowRuns finds each run by skipping white and then black with SkipColour.
 */
#include "installer/generator/glyph_runs.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint8_t ALL_WHITE = 0x00, ALL_BLACK = 0xFF;

// The first bit from `at` on that differs from the colour, or `end`.
size_t SkipColour(ByteView stream, size_t at, size_t end, uint8_t colour) {
    // The step goes to the first bit of the next byte, wherever in a byte the search began.
    for (; at < end; at = (at | 7) + 1) {
        // The XOR turns differing bits into ones, and the shift drops those before the position.
        // In 0x38 white ends at bit 2 and black at bit 5.
        const auto different = static_cast<uint8_t>((stream[at / 8] ^ colour) << at % 8);
        if (different != 0)
            return std::min(at + std::countl_zero(different), end);
    }
    return end;
}

}  // namespace

void SetBits(ByteSpan stream, size_t first, size_t count) {
    // Without this, the last bit would come out before the first.
    if (count == 0)
        return;
    const size_t last = first + count - 1;
    // For bits 3 and 4, head is 0x1F and tail 0xF8; together they give 0x18.
    const auto head = static_cast<uint8_t>(ALL_BLACK >> first % 8);
    const auto tail = static_cast<uint8_t>(ALL_BLACK << (7 - last % 8));
    if (first / 8 == last / 8) {
        stream[first / 8] |= head & tail;
        return;
    }
    stream[first / 8] |= head;
    std::fill(&stream[first / 8 + 1], &stream[last / 8], ALL_BLACK);
    stream[last / 8] |= tail;
}

void AppendRowRuns(std::vector<GlyphRun>& runs, int row, ByteView stream, size_t firstBit, int width) {
    const size_t end = std::min(firstBit + width, stream.size() * 8);
    for (size_t start = SkipColour(stream, firstBit, end, ALL_WHITE); start < end;) {
        const size_t stop = SkipColour(stream, start, end, ALL_BLACK);
        runs.push_back({row, static_cast<int>(start - firstBit), static_cast<int>(stop - start)});
        start = SkipColour(stream, stop, end, ALL_WHITE);
    }
}
