/*
 * Checks the PCX writer against fixed bytes and both directions against the netpbm programs, then
 * feeds the reader hand-made files of other pixel kinds. Pcx() takes a header from EncodePcx,
 * changes its pixel format and appends raw run-length data. Decoded() reads such a file into rows
 * in which a 1 bit is ink, and also checks that PcxRowsIntact foretold whether the rows could be
 * read.
 */
#include "fontfiles/formats/pcx.h"

#include <gmock/gmock.h>

#include "tests/support/netpbm.h"
#include "tests/support/sandbox.h"

namespace {

constexpr size_t HEADER_BYTES = 128;

std::optional<DotRows> RowsOf(PcxReader reader) {
    DotRows dots{reader.size};
    for (int y = 0; y < dots.size.height; ++y)
        if (!PcxReadRow(reader, dots.Row(y)))
            return std::nullopt;
    return dots;
}

// Every row, or none when one cannot be read; what PcxRowsIntact says of the file beforehand must agree.
std::optional<DotRows> Decoded(ByteView file) {
    const auto reader = PcxReadHeader(file);
    if (!reader)
        return std::nullopt;
    std::optional<DotRows> dots = RowsOf(*reader);
    EXPECT_EQ(PcxRowsIntact(*reader), dots.has_value()) << "intact";
    return dots;
}

Bytes Pcx(Size size, uint8_t bitsPerPixel, uint8_t planes, uint8_t bytesPerLine, const Bytes& data) {
    Bytes file = EncodePcx(DotRows{size});
    // Drops the encoded blank rows, so that the caller's data start right after the 128 header
    // bytes.
    file.resize(HEADER_BYTES);
    file[3] = bitsPerPixel;
    file[65] = planes;
    file[66] = bytesPerLine;
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

}  // namespace

TEST(Pcx, WritesItsFixedLayout) {
    Bytes expected{0x0A, 2, 1, 1, 0, 0, 0, 0, 8, 0, 1, 0, 9, 0, 2, 0, 0, 0, 0};
    expected.resize(64, 0xFF);
    expected.insert(expected.end(), {0, 1, 2});
    expected.resize(HEADER_BYTES);
    // Ink is stored as 0 and the padding as 1, so the row 3F FF becomes C0 7F. A byte of 0xC0 or
    // more needs a run of one, as it would pass for a count; 0x7F goes out as a run too.
    expected.insert(expected.end(), {0xC1, 0xC0, 0xC1, 0x7F, 0x0F, 0xC1, 0xFF, 0x1A});
    EXPECT_EQ(EncodePcx(DotRows{{9, 2}, {0x3F, 0xFF, 0xF0, 0x00}}), expected);

    const Bytes wide = EncodePcx(DotRows{{800, 1}});
    // A run holds at most 63 bytes, so the 100 white bytes split into 63 (0xFF) and 37 (0xE5).
    EXPECT_EQ(Bytes(wide.begin() + HEADER_BYTES, wide.end()), (Bytes{0xFF, 0xFF, 0xE5, 0xFF, 0x1A}));
    EXPECT_EQ(Decoded(EncodePcx(DotRows{})), DotRows{});
}

TEST(Pcx, AgreesWithOtherProgramsBothWays) {
    const Sandbox sandbox;
    for (const Size size : {Size{799, 60}, Size{17, 9}, Size{64, 5}}) {
        const DotRows dots{size, SampleRows(size)};
        PutFile("a.pcx", EncodePcx(dots));
        EXPECT_TRUE(Piped("pcxtoppm a.pcx | ppmtopgm | pgmtopbm -threshold") == Pbm(size, dots.bytes));
        EXPECT_EQ(Decoded(AsBytes(Piped("ppmtopcx", Pbm(size, dots.bytes)))), dots);
    }
}

// A run may cross a row's end, 0xC0 is a run of none whose value byte is skipped, and 0 planes
// count as one. Colours other than solid black and white become dot patterns that can change from
// row to row: colour 1 gives 0xCC, then 0x33.
TEST(Pcx, TurnsEveryKindOfRowIntoDots) {
    const struct {
        const char* what;
        Bytes file, rows;
    } cases[] = {
        {"padding is no ink", Pcx({3, 2}, 1, 1, 2, {0, 0, 0x40, 0}), {0xE0, 0xA0}},
        {"a run into the next row", Pcx({16, 2}, 1, 0, 2, {1, 0xC0, 9, 0xC2, 2, 3}), {0xFE, 0xFD, 0xFD, 0xFC}},
        {"four greys", Pcx({8, 2}, 2, 1, 2, {0x05, 0xAF, 0x05, 0xAF}), {0xEC, 0xD4}},
        {"colours 8 and 15", Pcx({8, 1}, 1, 4, 1, {0x0F, 0x0F, 0x0F, 0xC1, 0xFF}), {0xF0}},
        {"colour 1", Pcx({8, 2}, 1, 3, 1, {0xC1, 0xFF, 0, 0, 0xC1, 0xFF, 0, 0}), {0xCC, 0x33}},
        {"colour 2 of two planes", Pcx({8, 2}, 1, 2, 1, {0, 0xC1, 0xFF, 0, 0xC1, 0xFF}), {0x33, 0x00}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decoded(c.file).value().bytes, c.rows) << c.what;
}

TEST(Pcx, RefusesOtherKindsAndCutFiles) {
    // No end mark follows the data, so cutting off even one byte loses part of a row.
    const Bytes good = Pcx({16, 2}, 1, 1, 2, {1, 2, 0xC2, 3});
    ASSERT_TRUE(Decoded(good));
    for (const auto& [offset, value] : {std::pair(0, 0x0B), {2, 0}, {3, 8}, {66, 1}}) {
        Bytes file = good;
        file[offset] = value;
        EXPECT_FALSE(PcxReadHeader(file)) << offset;
    }
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(Decoded(ByteView(good).first(length))) << length;
}
