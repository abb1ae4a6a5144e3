/*
 * Checks the house font format byte for byte, through round trips in each version, and with cut or
 * damaged files. PictureFont holds characters as drawn rows; HouseFontBytes turns them into bands
 * of column bytes and ReadPictureFont turns them back. HeaderOf writes just the header and table,
 * for tests that look at single header bytes. The last two tests cover the band arithmetic beneath
 * the format.
 */
#include "fontfiles/formats/house_font.h"

#include <gtest/gtest.h>

#include "fontfiles/formats/byte_io.h"
#include "tests/support/picture_font.h"

namespace {

constexpr size_t VERSION_AT = 30, SIZE_WORD_AT = 31;

Bytes HeaderOf(const CharTable& table, const HouseHeader& header = {}) {
    Bytes bytes;
    WriteHouseHeader(bytes, header, table);
    return bytes;
}

}  // namespace

TEST(HouseFont, FileIsLaidOutByteForByte) {
    const PictureFont font = {{' ', {.advance = 5}}, {'A', {300, -2, 1, {"#.", "##", ".#"}}}};
    Bytes expected;
    ByteWriter out(expected);
    out.Put("Translation by Kestrevon, Inc.");
    out.Put(Bytes{4, 4, 0, 'c', 0, 1, 1, 0, 0, 2, 0x1A, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // A table entry takes 9 bytes: code, advance, left offset, width, bands and lowest band plus
    // 128. The bitmap follows with its lowest band first, one byte to a column: 0x80 0xC0 is band
    // 0, and 0x01 0x00 band 1.
    out.Put(Bytes{' ', 5, 0, 0, 0, 0, 0, 0, 128, 'A', 0x2C, 1, 0xFE, 0xFF, 2, 0, 2, 128});
    out.Put(Bytes{0x80, 0xC0, 0x01, 0x00, 0x1A});
    EXPECT_EQ(HouseFontBytes(font, 4, "c"), expected);
    EXPECT_EQ(ReadHouseHeader(expected)->table['A'].data, 68u);
    EXPECT_EQ(ReadPictureFont(expected), font);
}

// In versions 1 and 2 a band is 24 dots high and a column takes three bytes, one to a pass. A dot
// n rows above the band's lowest row goes into pass n % 3 at bit n / 3. Band 0 begins at y = -7,
// so y = 0 has n = 7: pass 1, bit 2, which is 0x04.
TEST(HouseFont, ADotLandsInItsVersionsBandPassAndBit) {
    const struct {
        int version, y, band;
        Bytes data;
    } cases[] = {{4, 0, 0, {0x80}},        {4, 1, 1, {0x01}},        {0, -7, 0, {0x01}},
                 {4, -8, -1, {0x80}},      {3, 0, 1, {0x80}},        {3, -8, 0, {0x80}},
                 {1, 16, 0, {0, 0, 0x80}}, {1, 15, 0, {0, 0x80, 0}}, {2, 0, 0, {0, 0x04, 0}},
                 {2, -7, 0, {0x01, 0, 0}}, {2, 17, 1, {0x01, 0, 0}}, {2, -8, -1, {0, 0, 0x80}}};
    for (const auto& c : cases) {
        const auto banded = CharToBands(CharOfPicture({1, 0, c.y, {"#"}}), HouseBandLayout(c.version)).value();
        EXPECT_EQ(banded.entry.LowestBand(), c.band) << c.version << " " << c.y;
        EXPECT_EQ(banded.data, c.data) << c.version << " " << c.y;
    }
}

TEST(HouseFont, EveryVersionKeepsItsDots) {
    PictureFont font;
    for (int code = 0; code < CHAR_CODES; ++code) {
        font[code] = NoisePicture({1 + code % 19, 1 + code % 53}, code);
        font[code].top -= code % 61;
    }
    for (int version = 0; version <= HOUSE_VERSION_LASER; ++version)
        EXPECT_EQ(ReadPictureFont(HouseFontBytes(font, version)), font) << version;
}

// For one character the word is width times bands times passes, kept between 1 and 0xFFFF: 5 * 2 *
// 3 = 30, while 30000 * 3 = 90000 is cut to 0xFFFF.
TEST(HouseFont, SizeWordSaturates) {
    const struct {
        int16_t width;
        uint8_t bands;
        int passes, sizeWord;
    } cases[] = {{0, 0, 1, 1}, {32767, 2, 1, 65534}, {257, 255, 1, 0xFFFF}, {30000, 1, 3, 0xFFFF}, {5, 2, 3, 30}};
    for (const auto& c : cases) {
        const Bytes bytes = HeaderOf({{{1, 0, c.width, c.bands}}}, {.passes = c.passes});
        EXPECT_EQ(bytes[SIZE_WORD_AT] | bytes[SIZE_WORD_AT + 1] << 8, c.sizeWord) << c.width;
    }
}

TEST(HouseFont, FlagMarksHighBitmapsAndAFullTable) {
    CharTable table{};
    table[200].advance = 3;
    EXPECT_EQ(HeaderOf(table)[VERSION_AT], 4);
    table[200].width = 1;
    EXPECT_EQ(HeaderOf(table)[VERSION_AT], 0x84);
    table.fill({.advance = 3});
    EXPECT_EQ(ReadHouseHeader(HeaderOf(table))->table, table);
}

// 8 * 2 / 3 is stored as 5; reading gives 5 * 3 / 2 = 7.5, which must round up to get 8 back.
TEST(HouseFont, VersionThreeStoresBlankDotsAtTwoThirds) {
    const Bytes bytes = HeaderOf({}, {.version = 3, .blankTop = 8, .blankBottom = 9});
    EXPECT_EQ(bytes[36], 5);
    EXPECT_EQ(bytes[37], 6);
    EXPECT_EQ(ReadHouseHeader(bytes)->header.blankTop, 8);
    EXPECT_EQ(ReadHouseHeader(bytes)->header.blankBottom, 9);
}

TEST(HouseFont, CutOrDamagedFilesAreRefused) {
    const Bytes whole = HouseFontBytes({{'A', NoisePicture({5, 9})}, {'B', NoisePicture({3, 3})}}, 4, "");
    // The closing 0x1A is the one byte that may be missing.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_EQ(ReadHouseHeader(ByteView(whole).first(length)).has_value(), length == whole.size() - 1) << length;

    // The signature, the passes, a negative width, a code that comes twice.
    for (const auto& [at, value] : {std::pair(3, 0), {35, 0}, {55, 0xFF}, {58, 'A'}}) {
        Bytes bytes = whole;
        bytes[at] = value;
        EXPECT_FALSE(ReadHouseHeader(bytes)) << at;
    }
}

TEST(FontModel, ExtentsCoverOnlyBitmaps) {
    CharTable table{};
    table[1] = {.advance = 5, .lowestBandCode = 3};
    EXPECT_EQ(TableBandExtents(table), NO_BANDS);
    table[2] = {.width = 1, .bands = 3, .lowestBandCode = 126};
    EXPECT_EQ(TableBandExtents(table), (BandExtents{.highest = 0, .lowest = -2}));
}

// The band count and the lowest band plus 128 must each fit a byte. 255 * 8 rows fill 255 bands
// exactly, one row more needs 256, and band -129 would need the code -1.
TEST(FontModel, ACharacterTooTallOrTooLowHasNoEntry) {
    EXPECT_TRUE(CharToBands({DotRows{{1, 255 * 8}}, 0, 1024}));
    EXPECT_FALSE(CharToBands({DotRows{{1, 255 * 8 + 1}}, 0, 1024}));
    EXPECT_FALSE(CharToBands({DotRows{{1, 1}}, 0, -129 * 8}));
}
