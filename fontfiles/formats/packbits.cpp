/*
 * Packs rows into literal stretches and runs, and unpacks them again. PackBitsRow codes each row
 * by itself, so no run that it writes crosses a row's end. PackBitsReader keeps its place, the
 * rest of its current run and the run's kind between calls, so rows must be read in order from one
 * reader.
 */
#include "fontfiles/formats/packbits.h"

#include <algorithm>

#include "fontfiles/formats/byte_io.h"

namespace {

constexpr size_t LONGEST_RUN = 128;
// A control byte below this one begins literal bytes, and one above it a repeated byte.
constexpr int NO_OPERATION = 128;

using Position = ByteView::iterator;

Position FindEqualPair(Position from, Position end) { return std::adjacent_find(from, end); }

void PackLiterals(ByteView bytes, Bytes& packed) {
    while (!bytes.empty()) {
        const size_t count = std::min(bytes.size(), LONGEST_RUN);
        packed.push_back(static_cast<uint8_t>(count - 1));
        packed.insert(packed.end(), bytes.begin(), bytes.begin() + count);
        bytes = bytes.subspan(count);
    }
}

// A single byte left over gets the control byte 0, which makes it a literal.
void PackRun(uint8_t byte, size_t length, Bytes& packed) {
    while (length > 0) {
        const size_t count = std::min(length, LONGEST_RUN);
        packed.push_back(static_cast<uint8_t>(257 - count));
        packed.push_back(byte);
        length -= count;
    }
}

}  // namespace

// The bytes 5 5 5 7 8 become 254 5 for the run, as 257 - 3 = 254, and then 1 7 8 for two literals.
// Two equal bytes are enough to make a run.
void PackBitsRow(ByteView row, Bytes& packed) {
    for (Position at = row.begin(); at != row.end();) {
        const Position run = FindEqualPair(at, row.end());
        PackLiterals({at, run}, packed);
        if (run == row.end())
            return;
        at = std::find_if(run, row.end(), [byte = *run](uint8_t other) { return other != byte; });
        PackRun(*run, at - run, packed);
    }
}

uint8_t PackBitsReader::Front() const { return bitsReversed_ ? ReversedBits(rest_.front()) : rest_.front(); }

bool PackBitsReader::Read(ByteSpan row) {
    while (!row.empty()) {
        if (rest_.empty())
            return false;
        if (left_ == 0) {
            const int control = Front();
            rest_ = rest_.subspan(1);
            repeats_ = control > NO_OPERATION;
            // The control byte 128 leaves nothing to give, so the loop goes straight on to the
            // next control byte.
            left_ = repeats_ ? 257 - control : control < NO_OPERATION ? control + 1 : 0;
            continue;
        }
        const size_t count = std::min({left_, row.size(), repeats_ ? left_ : rest_.size()});
        left_ -= count;
        if (repeats_) {
            std::fill_n(row.begin(), count, Front());
            // The repeated byte stays at the front until its run is used up, so that a run cut off
            // by the row's end finds it at the next call.
            rest_ = rest_.subspan(left_ == 0 ? 1 : 0);
        } else {
            std::transform(rest_.begin(), rest_.begin() + count, row.begin(),
                           [this](uint8_t byte) { return bitsReversed_ ? ReversedBits(byte) : byte; });
            rest_ = rest_.subspan(count);
        }
        row = row.subspan(count);
    }
    return true;
}
