// PackBits, the run-length coding of TIFF rows.
#pragma once

#include "platform/bytes.h"

// Adds one packed row to the end of `packed`.
void PackBitsRow(ByteView row, Bytes& packed);

// Unpacks row after row. Some programs let a run go on into the next row, so what is left of one is kept.
class PackBitsReader {
public:
    explicit PackBitsReader(ByteView packed = {}) : rest_(packed) {}

    // False when the packed bytes end before the row is full.
    [[nodiscard]] bool Read(ByteSpan row);

private:
    ByteView rest_;
    size_t left_ = 0;  // bytes that the current run has still to give
    bool repeats_ = false;
};
