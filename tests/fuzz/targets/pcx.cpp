#include "fontfiles/formats/pcx.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() { return {EncodePcx(CharOfPicture(NoisePicture({21, 6})).dots)}; }

void Fuzz(ByteView input) {
    auto pcx = PcxReadHeader(input);
    if (!pcx)
        return;
    Bytes row(BytesForDots(pcx->size.width));
    for (int y = 0; y < pcx->size.height && PcxReadRow(*pcx, row);)
        ++y;
}
