/*
 * Checks that PCL soft fonts are written byte for byte and that ReadSoftFont restores the header
 * and characters or names the fault. HEADER and Block() are the smallest font header and character
 * the tests put together by hand; a code sequence such as \033*c65E must come before a block to
 * say which character it is. The last tests turn and widen rasters with MakeSoftChar and place
 * them in the bands of the house format.
 */
#include "fontfiles/formats/soft_font.h"

#include <gtest/gtest.h>

#include <numeric>

#include "fontfiles/formats/pcl_scanner.h"
#include "fontfiles/formats/soft_char.h"
#include "tests/support/picture_font.h"

using namespace std::string_literals;

namespace {

// The s suffix keeps the zero bytes, at which a plain literal would end when turned into a string.
const std::string HEADER = "\033)s64W\0\x40"s + std::string(62, '\0');

// One row of eight dots.
std::string Block(char dots, char format = 4, char charClass = 1) {
    // 17 is the 16-byte character header and one byte of raster. The last header field is the
    // advance in quarter dots: 0x20 is 32, or 8 dots.
    return "\033(s17W"s + format + "\0\x0E"s + charClass + "\0\0\0\0\0\0\0\x08\0\x01\0\x20"s + dots;
}

std::string Written(int code, const SoftChar& character) {
    Bytes bytes;
    WriteSoftChar(bytes, code, character);
    return std::string(AsText(bytes));
}

}  // namespace

TEST(SoftFont, CharactersAreLaidOutByteForByte) {
    const PlacedChar character = CharOfPicture({5, -1, 2, {"##.", "#.#"}});
    EXPECT_EQ(Written(65, MakeSoftChar(character, ORIENTATION_PORTRAIT)),
              "\033*c65E\033(s18W\4\0\x0E\1\0\0\xFF\xFF\0\2\0\3\0\2\0\x14\xC0\xA0"s);
    // Landscape turns the raster a quarter: the picture's rightmost column becomes the first row,
    // so ".#" gives 0x40, then "#." 0x80 and "##" 0xC0. The block grows from 18 to 19 bytes as
    // three rows replace two.
    EXPECT_EQ(Written(65, MakeSoftChar(character, ORIENTATION_LANDSCAPE)),
              "\033*c65E\033(s19W\4\0\x0E\1\1\0\xFF\xFE\0\2\0\2\0\3\0\x14\x40\x80\xC0"s);
    EXPECT_EQ(Written(7, BlankSoftChar(8, ORIENTATION_PORTRAIT, 8)), "\033*c7E" + Block(0));
}

TEST(SoftFont, HeaderFieldsLieAtTheirOffsetsAndAreWrittenBack) {
    std::string block(70, 0);
    // Nearly every byte holds its own offset, so a field's value shows where it was read: 0x607
    // comes from bytes 6 and 7. Byte 1 gives a descriptor of 66 bytes, which leaves four of the 70
    // as trailing data. Byte 24 is negative to show that the stroke weight is signed.
    std::iota(block.begin(), block.end(), 0);
    block[1] = 66;
    block[24] = -3;
    const std::string file = "\033)s70W" + block;
    const SoftFontHeader header = ReadSoftFont(AsBytes(file)).header;
    EXPECT_EQ((std::vector{header.fontType, header.baseline, header.cellWidth, header.cellHeight, header.orientation,
                           header.spacing, header.symbolSet, header.pitch, header.height, header.xHeight, header.style,
                           header.strokeWeight, header.typeface, header.serifStyle, header.underlineDistance,
                           header.underlineHeight, header.textHeight, header.textWidth, header.heightExtended}),
              (std::vector{3, 0x607, 0x809, 0xA0B, 12, 13, 0xE0F, 0x1011, 0x1213, 0x1415, 23, -3, 25, 27, 30, 31,
                           0x2021, 0x2223, 41}));
    EXPECT_EQ(header.name, "0123456789:;<=>?");
    EXPECT_EQ(header.extras, (HpHeaderExtras{{'@', 'A'}, "BCDE"}));
    Bytes written;
    WriteSoftHeader(written, header);
    EXPECT_EQ(AsText(written), file);
}

// A block's count may not exceed 32767. The first block spends 16 bytes on its header and a
// continuation 2, so they hold 32751 and 32765 bytes of raster. For 797 by 700 dots that is 100 *
// 700 = 70000 bytes: 32751, 32765 and 4484, the last counted as 4486.
TEST(SoftFont, LargeRastersAreSplitAndJoined) {
    const struct {
        Size size;
        std::vector<int> blocks;
    } cases[] = {{{8, 32751}, {32767}},
                 {{8, 32752}, {32767, 3}},
                 {{8, 65516}, {32767, 32767}},
                 {{797, 700}, {32767, 32767, 4486}}};
    for (const auto& c : cases) {
        const SoftChar character{{}, CharOfPicture(NoisePicture(c.size)).dots};
        const std::string bytes = Written('A', character);
        std::vector<int> blocks;
        for (PclScanner scanner(AsBytes(bytes)); const auto command = scanner.Next();)
            if (command->name == "(sW")
                blocks.push_back(command->value);
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_TRUE(ReadSoftFont(AsBytes(HEADER + bytes)).chars['A'] == character);
    }
}

// The lower-case d in \033*c5d0E joins two commands, so the block after it belongs to code 0.
// \033&p6X declares the next six bytes as data, which here merely look like a sequence. Blocks for
// 300 and -1 are dropped, and the two for 66 show which one RepeatedCode keeps.
TEST(SoftFont, OtherSequencesAndCodesOutOfRangeArePassedOver) {
    const std::string file = "\033E\033*c5D" + HEADER + "cs\033*c5d0E" + Block(1) + "\033&p6X\033*c99E\033(s12.5v3B" +
                             "\033*c300E" + Block(2) + "\033*c-1E" + Block(2) + "\033*c66E" + Block(3) + Block(4) +
                             "\033*c5F\x1A";
    for (const auto& [repeated, kept] : {std::pair(RepeatedCode::KeepFirst, 3), {RepeatedCode::KeepLast, 4}}) {
        const SoftFontFile font = ReadSoftFont(AsBytes(file), repeated);
        EXPECT_EQ(font.fault, SoftFontFault::None);
        EXPECT_EQ(font.CharCount(), 2);
        EXPECT_EQ(font.chars[0].value().raster.bytes[0], 1);
        EXPECT_EQ(font.chars[66].value().raster.bytes[0], kept);
    }
}

TEST(SoftFont, UnsoundFilesAreRefused) {
    using enum SoftFontFault;
    const std::string start = HEADER + "\033*c65E";
    std::string noW = Block(1), tooTall = Block(1);
    noW[5] = 'X';
    // Byte 19 is the low half of the height: two rows are promised and one is there. A following
    // character must not make up for the missing row.
    tooTall[19] = 2;
    const std::pair<std::string, SoftFontFault> cases[] = {{"some words", NoHeader},
                                                           {start + noW, Damaged},
                                                           {start + tooTall, Damaged},
                                                           {start + tooTall + "\033*c66E" + Block(1), Damaged},
                                                           {start + "\033(s99999999999W\4", Damaged},
                                                           {start + Block(1, 10), Unsupported},
                                                           {start + Block(1, 4, 2), Unsupported}};
    for (const auto& [file, fault] : cases)
        EXPECT_EQ(ReadSoftFont(AsBytes(file)).fault, fault) << testing::PrintToString(file);

    // A cut right after the font header leaves a sound font without characters. Any other cut is a
    // fault, even one that leaves a complete code sequence with no block after it.
    const std::string whole = start + Block(1);
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_EQ(ReadSoftFont(AsBytes(whole).first(length)).fault == None, length == HEADER.size()) << length;
}

TEST(SoftFont, IsKnownByItsFirstSequence) {
    EXPECT_TRUE(IsSoftFont(AsBytes("text" + HEADER)));
    EXPECT_TRUE(IsSoftFont(AsBytes("\033)s64W")));
    for (const char* other : {"", "text", "\033", "\033)s64", "\033)s3B", "\033(s0W"})
        EXPECT_FALSE(IsSoftFont(AsBytes(other))) << other;
}

// Rows of 30 bytes or more grow to a multiple of 16 bytes, and shorter ones stay. Whole bytes are
// added: 233 dots take 30 bytes, so two more give 32 bytes and 249 dots. In landscape the
// picture's 240 rows become the width, which grows to 256.
TEST(SoftChar, SeriesIIRowsGrowToSixteenBytes) {
    for (const auto& [dots, widened] :
         {std::pair(112, 112), {232, 232}, {233, 249}, {240, 256}, {241, 249}, {248, 256}, {256, 256}, {368, 384}})
        EXPECT_EQ(SeriesIIWidth(dots), widened);

    const CharPicture picture = NoisePicture({233, 240});
    for (const auto& [orientation, width] : {std::pair(ORIENTATION_PORTRAIT, 249), {ORIENTATION_LANDSCAPE, 256}}) {
        const SoftChar soft = MakeSoftChar(CharOfPicture(picture), orientation, WidthRule::SeriesII);
        EXPECT_EQ(soft.raster.size.width, width);
        EXPECT_EQ(PictureOfChar(UprightChar(soft)), picture);
    }
}

// Band 0 covers y = 0 down to -7. A top of 9 with 10 rows reaches from band 2 to band 0 and leaves
// 7 blank dots at either end. A top of -10 lies wholly in band -1, yet the empty band 0 above it
// is counted too, so there are two bands.
TEST(SoftChar, RastersArePlacedInBands) {
    const struct {
        int top, height;
        std::vector<int> bandsLowestTopBottomEmpty;
    } cases[] = {{9, 10, {3, 0, 7, 7, 0}}, {0, 8, {1, 0, 0, 0, 0}}, {-10, 4, {2, -1, 2, 2, 1}}};
    for (const auto& c : cases) {
        for (const int orientation : {ORIENTATION_PORTRAIT, ORIENTATION_LANDSCAPE}) {
            CharPicture picture = NoisePicture({11, c.height});
            picture.top = c.top;
            const SoftChar soft = MakeSoftChar(CharOfPicture(picture), orientation);
            const BandPlacement at = PlaceSoftChar(soft).value();
            EXPECT_EQ((std::vector<int>{at.entry.bands, at.entry.LowestBand(), at.blankTop, at.blankBottom,
                                        at.emptyBandsAbove}),
                      c.bandsLowestTopBottomEmpty);
            EXPECT_EQ(PictureOfChar(BandsToChar(at.entry, SoftRasterToBands(soft, at))), picture);
        }
    }
}
