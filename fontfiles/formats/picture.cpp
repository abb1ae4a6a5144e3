/*
 * Makes blank pictures and copies stretches of packed dots that may start within a byte.
 */
#include "fontfiles/formats/picture.h"

Picture BlankPicture(Size size) {
    Picture picture;
    picture.size = size;
    picture.rows.resize(picture.BytesPerRow() * size.height);
    return picture;
}

void CopyDots(ByteView from, int first, int count, ByteSpan to) {
    from = from.subspan(first / 8);
    const size_t length = BytesForDots(count);
    for (size_t at = 0; at < length; ++at) {
        const int pair = from[at] << 8 | (at + 1 < from.size() ? from[at + 1] : 0);
        to[at] = static_cast<uint8_t>(pair >> (8 - first % 8));
    }
    // For 10 dots, 0xFF00 >> 2 ends in 0xC0, which keeps the last byte's top two bits.
    if (count % 8 != 0)
        to[length - 1] &= static_cast<uint8_t>(0xFF00 >> count % 8);
}
