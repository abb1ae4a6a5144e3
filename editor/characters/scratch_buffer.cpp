/*
 * Hands out the same block on every request and zeroes all of it first, so a span from an earlier
 * request loses its contents.
 */
#include "editor/characters/scratch_buffer.h"

#include <algorithm>

#include "platform/memory.h"

namespace {

// LARGEST_BITMAP needs 100 bytes in each of 600 rows, 60000 in all.
constexpr size_t SCRATCH_BYTES = 61600;

Block scratch;

}  // namespace

bool CreateScratchBuffer() {
    scratch = Block(SCRATCH_BYTES);
    return static_cast<bool>(scratch);
}

void DestroyScratchBuffer() { scratch = {}; }

ByteSpan ScratchBuffer() {
    std::fill(scratch.begin(), scratch.end(), 0);
    return scratch;
}
