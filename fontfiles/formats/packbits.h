// PackBits, the run-length coding of TIFF rows.
#pragma once

#include "platform/bytes.h"

// Adds one packed row to the end of `packed`.
void PackBitsRow(ByteView row, Bytes& packed);

// Unpacks row after row. Some programs let a run go on into the next row, so what is left of one is kept. Packed
// bytes that were written with their bits reversed, control bytes and all, come out as they were before.
class PackBitsReader {
public:
    explicit PackBitsReader(ByteView packed = {}, bool bitsReversed = false)
        : rest_(packed), bitsReversed_(bitsReversed) {}

    // False when the packed bytes end before the row is full.
    [[nodiscard]] bool Read(ByteSpan row);

private:
    uint8_t Front() const;

    ByteView rest_;
    bool bitsReversed_ = false;
    size_t left_ = 0;  // bytes that the current run has still to give
    bool repeats_ = false;
};
