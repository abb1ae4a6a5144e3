/*
 * Writes pictures as PCX with one bit to a pixel, and reads PCX rows back as dots in which 1 is
 * ink. PcxReadHeader checks the header and gives a PcxReader, which PcxReadRow then moves on by
 * one row at a call. DecodeLine undoes the runs for all planes of a row, and PatternAt turns greys
 * and colours into dots. The reader holds the unread bytes, the unfinished run and the row count,
 * so rows can only be read in order.
 */
#include "fontfiles/formats/pcx.h"

#include <algorithm>

#include "fontfiles/formats/byte_io.h"

namespace {

constexpr int MANUFACTURER = 0x0A, VERSION = 2, RUN_LENGTH_ENCODING = 1;
constexpr int KNOWN_VERSIONS[] = {0, 2, 3, 4, 5};
constexpr size_t HEADER_BYTES = 128, PLANES_OFFSET = 65;
constexpr size_t PALETTE_COLOURS = 16, BYTES_PER_COLOUR = 3;
constexpr int RUN_MARK = 0xC0, LONGEST_RUN = 0x3F;
constexpr int LARGEST_BARE_BYTE = 63;
constexpr int END_OF_FILE = 0x1A;

// By colour and row; bit 7 is the first column.
constexpr int COLOUR_PLANES = 3;
constexpr uint8_t COLOUR_PATTERNS[1 << COLOUR_PLANES][8] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33},
    {0x33, 0x33, 0x00, 0x00, 0xCC, 0xCC, 0x00, 0x00}, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
    {0xCC, 0x00, 0x33, 0x00, 0xCC, 0x00, 0x33, 0x00}, {0xF3, 0xF3, 0xFF, 0xFF, 0x3F, 0x3F, 0xFF, 0xFF},
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
};
constexpr uint8_t GREY_PATTERNS[4][2] = {{0xFF, 0xFF}, {0x55, 0xAA}, {0x55, 0xFF}, {0x00, 0x00}};

void PcxWriteHeader(ByteWriter& out, Size size) {
    for (const int byte : {MANUFACTURER, VERSION, RUN_LENGTH_ENCODING, 1})
        out.U8(byte);
    // The right and bottom edges are the last column and row themselves, so a picture 10 dots wide
    // has 9 here.
    for (const int word : {0, 0, size.width - 1, size.height - 1, size.width, size.height})
        out.U16(word);
    out.Fill(BYTES_PER_COLOUR, 0x00);
    out.Fill(BYTES_PER_COLOUR * (PALETTE_COLOURS - 1), 0xFF);
    out.U8(0);
    out.U8(1);  // planes
    out.U16(BytesForDots(size.width));
    out.Fill(HEADER_BYTES - out.Position());
}

// Colour 0 is black, so the bytes go out inverted.
void PcxWriteRow(ByteWriter& out, ByteView row) {
    for (size_t at = 0, run = 0; at < row.size(); at += run) {
        run = 1;
        while (run < LONGEST_RUN && at + run < row.size() && row[at + run] == row[at])
            ++run;
        const int byte = row[at] ^ 0xFF;
        // A byte from 0xC0 up would be read as a count, so even a single one needs a count before
        // it: 0x0F inverts to 0xF0 and goes out as C1 F0. Three bytes of 0x00 go out as C3 FF.
        if (run > 1 || byte > LARGEST_BARE_BYTE)
            out.U8(RUN_MARK + run);
        out.U8(byte);
    }
}

// Starts with what the last line left of its run. The reader's unread bytes move on only when the
// whole line was filled. A run of length 0 takes up its two bytes and gives nothing.
bool DecodeLine(PcxReader& reader, ByteSpan line) {
    ByteReader in(reader.rest);
    while (!line.empty()) {
        if (reader.runLeft == 0) {
            const uint8_t byte = in.U8();
            reader.runLeft = byte >= RUN_MARK ? byte - RUN_MARK : 1;
            reader.runByte = byte >= RUN_MARK ? in.U8() : byte;
            if (!in)
                return false;
        }
        const size_t count = std::min(reader.runLeft, line.size());
        std::fill_n(line.begin(), count, reader.runByte);
        reader.runLeft -= count;
        line = line.subspan(count);
    }
    reader.rest = in.Rest();
    return true;
}

// The eight dots of which the pattern for the pixel in column x decides one.
uint8_t PatternAt(const PcxReader& reader, ByteView line, int x) {
    // Four pixels share a byte, the leftmost in the top bits: column 5 is in byte 1, shifted down
    // by 4. Only the first plane is looked at.
    if (reader.bitsPerPixel == 2)
        return GREY_PATTERNS[line[x / 4] >> (6 - x % 4 * 2) & 3][reader.rowsRead % 2];
    int colour = 0;
    // The planes of a row follow one another, and each gives one bit of the colour. With 4 bytes
    // to a line, column 10 of plane 1 is bit 5 of byte 5, and becomes bit 1 of the colour. Planes
    // after the third are decoded but do not count.
    for (int plane = 0; plane < std::min(reader.planes, COLOUR_PLANES); ++plane)
        colour |= (line[plane * reader.bytesPerLine + x / 8] >> (7 - x % 8) & 1) << plane;
    return COLOUR_PATTERNS[colour][reader.rowsRead % 8];
}

}  // namespace

Bytes EncodePcx(DotView picture) {
    Bytes bytes;
    ByteWriter out(bytes);
    PcxWriteHeader(out, picture.size);
    Bytes row(BytesForDots(picture.size.width));
    for (int y = 0; y < picture.size.height; ++y) {
        CopyDots(picture.Row(y), 0, picture.size.width, row);
        PcxWriteRow(out, row);
    }
    out.U8(END_OF_FILE);
    return bytes;
}

std::optional<PcxReader> PcxReadHeader(ByteView file) {
    ByteReader in(file);
    PcxReader reader;
    const int manufacturer = in.U8();
    in.Skip(1);  // any version will do
    const int encoding = in.U8();
    reader.bitsPerPixel = in.U8();
    const int left = in.U16(), top = in.U16(), right = in.U16(), bottom = in.U16();
    // In 16 bits, because an empty picture ends at -1.
    reader.size = {static_cast<uint16_t>(right - left + 1), static_cast<uint16_t>(bottom - top + 1)};
    in.Seek(PLANES_OFFSET);
    reader.planes = std::max<int>(in.U8(), 1);
    reader.bytesPerLine = in.U16();
    in.Seek(HEADER_BYTES);
    reader.rest = in.Rest();

    const bool known = manufacturer == MANUFACTURER && encoding == RUN_LENGTH_ENCODING &&
                       (reader.bitsPerPixel == 1 || reader.bitsPerPixel == 2);
    // PcxReadRow finds its pixels by column alone, so a line must hold the full width: 10 pixels
    // of 2 bits need 3 bytes.
    const size_t neededBytes = BytesForDots(reader.size.width * reader.bitsPerPixel);
    return in && known && reader.bytesPerLine >= neededBytes ? std::optional(reader) : std::nullopt;
}

// The order of the tests decides the answer: a packing other than run-length is named before too
// many bits are. What fits neither, such as 0 bits to a pixel, a line too short for the width or a
// header cut short, counts as damaged. Three planes of 8 bits are reported as 24.
std::optional<PcxWhyNot> PcxWhyRefused(ByteView file) {
    if (file.empty() || file[0] != MANUFACTURER || PcxReadHeader(file))
        return std::nullopt;
    ByteReader in(file);
    in.Skip(1);
    // A line feed begins many a file, so a PCX is known by its version too.
    if (const int version = in.U8(); !in || std::ranges::find(KNOWN_VERSIONS, version) == std::end(KNOWN_VERSIONS))
        return std::nullopt;
    const int encoding = in.U8(), bitsPerPixel = in.U8();
    in.Seek(PLANES_OFFSET);
    const int planes = std::max<int>(in.U8(), 1);
    if (!in)
        return PcxWhyNot{};
    if (encoding != RUN_LENGTH_ENCODING)
        return PcxWhyNot{PcxRefusal::NotRunLength};
    if (bitsPerPixel > 2)
        return PcxWhyNot{PcxRefusal::TooManyBits, bitsPerPixel * planes};
    return PcxWhyNot{};
}

// Takes the reader by value, so the caller's own still stands at the first row.
bool PcxRowsIntact(PcxReader reader) {
    Bytes row(BytesForDots(reader.size.width));
    for (int y = 0; y < reader.size.height; ++y)
        if (!PcxReadRow(reader, row))
            return false;
    return true;
}

bool PcxReadRow(PcxReader& reader, ByteSpan row) {
    ++reader.rowsRead;
    Bytes line(reader.bytesPerLine * reader.planes);
    if (!DecodeLine(reader, line))
        return false;
    if (reader.bitsPerPixel == 1 && reader.planes == 1) {
        // In the file 0 is black, but in the row 1 is ink.
        for (uint8_t& byte : line)
            byte = static_cast<uint8_t>(~byte);
        CopyDots(line, 0, reader.size.width, row);
        return true;
    }
    std::ranges::fill(row, 0);
    // The pattern repeats every eight columns, and each pixel takes just the bit of its own
    // column: column 10 takes the bit 0x20 and sets it in byte 1.
    for (int x = 0; x < reader.size.width; ++x)
        row[x / 8] |= PatternAt(reader, line, x) & 0x80 >> x % 8;
    return true;
}
