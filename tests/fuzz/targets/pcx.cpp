/*
 * Checks that the quick verdict on a picture's rows agrees with really reading them.
 */
#include "fontfiles/formats/pcx.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() { return {EncodePcx(CharOfPicture(NoisePicture({21, 6})).dots)}; }

void Fuzz(ByteView input) {
    auto pcx = PcxReadHeader(input);
    if (!pcx)
        return;
    const bool intact = PcxRowsIntact(*pcx);
    Bytes row(BytesForDots(pcx->size.width));
    int read = 0;
    // Stops at the first bad row, so read equals the height only if every row was good.
    while (read < pcx->size.height && PcxReadRow(*pcx, row))
        ++read;
    Require(intact == (read == pcx->size.height), "the rows are intact only when all read");
}
