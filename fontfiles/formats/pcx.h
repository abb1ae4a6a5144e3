// PCX pictures: written in black and white, and read with greys and colours turned into patterns of dots.
#pragma once

#include <optional>

#include "fontfiles/formats/dot_rows.h"

// The whole file, with the ^Z that closes it.
Bytes EncodePcx(DotView picture);

// An open PCX file. It borrows the file's bytes.
struct PcxReader {
    Size size;

    int bitsPerPixel = 1, planes = 1;
    size_t bytesPerLine = 0;  // of one plane
    ByteView rest;
    int rowsRead = 0;
    size_t runLeft = 0;  // a run may go on into the next row
    uint8_t runByte = 0;
};

// None unless the file is a run-length encoded PCX with one or two bits to a pixel.
std::optional<PcxReader> PcxReadHeader(ByteView file);

// Why PcxReadHeader refuses a file that begins as a PCX does. The bits to a dot count those of every plane.
enum class PcxRefusal { NotRunLength, TooManyBits, Damaged };
struct PcxWhyNot {
    PcxRefusal refusal = PcxRefusal::Damaged;
    int bitsPerDot = 0;
};
// None of a file that it takes, or that is no PCX at all: one whose first byte is not that of a PCX, or whose second is
// no version of PCX.
std::optional<PcxWhyNot> PcxWhyRefused(ByteView file);

// Fills a row of BytesForDots(width) bytes with the next row, in which 1 is ink. False at the end of the file.
[[nodiscard]] bool PcxReadRow(PcxReader& reader, ByteSpan row);
// Whether PcxReadRow reads every row of a PCX whose header was read, from the first.
bool PcxRowsIntact(PcxReader reader);
