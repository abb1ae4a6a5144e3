/*
 * Compares the verdict on a TIFF's rows with what reading them gives, then reads a few out of
 * order. The seeds are one plain file and one with a packed strip for each row.
 */
#include "fontfiles/formats/tiff.h"
#include "fontfiles/formats/packbits.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() {
    const DotRows dots = CharOfPicture(NoisePicture({40, 4}, 1, 10)).dots;
    Bytes plain = TiffWriteHeader(dots.size, "1 2 9"), rows;
    plain.insert(plain.end(), dots.bytes.begin(), dots.bytes.end());

    TiffStrips strips{.rowsPerStrip = 1};
    for (int y = 0; y < dots.size.height; ++y) {
        // Noted before the row is packed, so it is where the row begins, counted from the start of
        // the file.
        strips.offsets.push_back(TIFF_BEGIN_BYTES + rows.size());
        PackBitsRow(dots.Row(y), rows);
    }
    strips.end = TIFF_BEGIN_BYTES + rows.size();
    // The opening bytes hold the place of the directory, which is known only now that all strips
    // are packed.
    Bytes packed = TiffBegin(TiffDirectoryOffset(strips));
    for (const Bytes& part : {rows, TiffWriteIfd(dots.size, "1 2 9", strips)})
        packed.insert(packed.end(), part.begin(), part.end());
    return {plain, packed};
}

void Fuzz(ByteView input) {
    TiffInfo tiff = TiffOpen(input);
    if (tiff.status != TiffStatus::Readable)
        return;
    const bool intact = TiffRowsIntact(tiff);
    Bytes row(BytesForDots(tiff.size.width));
    int read = 0;
    while (read < tiff.size.height && TiffReadRow(tiff, read, row))
        ++read;
    // A picture that is not bilevel must be called not intact, even if all its rows can be read.
    Require(intact == (TiffIsBilevel(tiff) && read == tiff.size.height), "the rows are intact only when all read");
    // Last, middle, first: 3, 2 and 0 for a height of 4. The bounds rule out -1 and 0 when there
    // are no rows.
    for (const int y : {tiff.size.height - 1, tiff.size.height / 2, 0})
        std::ignore = y >= 0 && y < tiff.size.height && TiffReadRow(tiff, y, row);
}
