// From an outline to printer fonts through the real programs.

#include <map>
#include <sstream>

#include "fontfiles/formats/byte_io.h"
#include "fontfiles/formats/soft_char.h"
#include "installer/generator/outline_file.h"
#include "platform/format.h"
#include "tests/converter/fixtures.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The menu writes OTIXTMP.BAT and RUNBAT makes the fonts from it, so both must end with 0. The
// function returns void because a failing ASSERT returns from the function it stands in.
void Install(Arguments arguments) {
    arguments.insert(arguments.begin(), {"OTIXMENU", "-q"});
    ASSERT_EQ(RunCommand(arguments).status, 0);
    const Outcome outcome = RunCommand({"RUNBAT", "OTIXTMP.BAT"});
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

struct BdfChar {
    int advance = 0;
    Ink ink;
};

// Reads the text word by word and passes over words it does not know, such as the second number
// after DWIDTH. The code and box stay in force until the next ENCODING or BBX, so these must come
// before the BITMAP they belong to. DWIDTH alone makes an entry, so a character without dots still
// counts.
std::map<int, BdfChar> ParseBdf(const std::string& text) {
    std::map<int, BdfChar> characters;
    std::istringstream in(text);
    // left and bottom place the box from the character's origin. Rows come from the top, four dots
    // to a hex digit with the leftmost in its highest bit: with left = -1 and width 3, the row A0
    // gives dots at x = -1 and x = 1.
    int code = 0, width = 0, height = 0, left = 0, bottom = 0;
    for (std::string word; in >> word;) {
        if (word == "ENCODING")
            in >> code;
        else if (word == "DWIDTH")
            in >> characters[code].advance;
        else if (word == "BBX")
            in >> width >> height >> left >> bottom;
        else if (word == "BITMAP")
            for (int y = bottom + height - 1; y >= bottom && in >> word; --y)
                for (int x = 0; x < width; ++x)
                    if (std::stoi(word.substr(x / 4, 1), nullptr, 16) & 8 >> x % 4)
                        characters[code].ink.insert({left + x, y});
    }
    return characters;
}

// The dots that are more than a dot away from all of the other's.
int Strays(const Ink& ink, const Ink& other) {
    // A dot at (5, 5) is no stray if the other has one at (6, 4), but is one if the nearest is (7,
    // 5). The offset 0 comes first, so an exact match is settled at once.
    return static_cast<int>(std::ranges::count_if(ink, [&](std::pair<int, int> dot) {
        for (const int x : {0, -1, 1})
            for (const int y : {0, -1, 1})
                if (other.contains({dot.first + x, dot.second + y}))
                    return false;
        return true;
    }));
}

TEST(Chain, TheDotsAgreeWithOtf2bdfToWithinADot) {
    const Sandbox sandbox;
    // otf2bdf gets the font inside the shipped outline file, so both programs draw the same
    // outlines.
    PutFile("face.ttf", ParseOutlineFile(FileBytes(KV_DATA_DIR "/FREE0001.OLX"))->font);
    Install({"2PORT", "US", "FREE0001", "6", "10", "12", "24"});
    for (const int points : {6, 10, 12, 24}) {
        const auto reference =
            ParseBdf(RunCommand({"otf2bdf", "-r", "300", "-p", Format("%d", points), "-l", "33_126", "face.ttf"}).out);
        // Codes 33 to 126. Without this check an empty answer would pass, as the loop below would
        // have nothing to compare.
        ASSERT_EQ(reference.size(), 94u);
        // The name holds ten times the points in three digits: 6 points give TR060RPN.USP.
        const SoftFontFile font = SoftFontIn(Format("TR%03dRPN.USP", points * 10));
        for (const auto& [code, expected] : reference) {
            const PlacedChar character = UprightChar(font.chars[code].value());
            const Ink ink = InkOf(character);
            EXPECT_NEAR(character.advance, expected.advance, 1) << points << ' ' << char(code);
            // Counted both ways, since one direction alone would miss dots that just one of the
            // two has.
            EXPECT_EQ(Strays(ink, expected.ink) + Strays(expected.ink, ink), 0) << points << ' ' << char(code);
        }
    }
}

TEST(Chain, AHouseFontAndAPortraitFontHoldTheSameDots) {
    const Sandbox sandbox;
    Install({"LASER", "PC", "FREE0002", "14"});
    Install({"2PORT", "PC", "FREE0002", "14"});
    const Bytes file = FileBytes("TRPCI14.FON");
    const HouseFontFile house = ReadHouseHeader(file).value();
    const SoftFontFile soft = SoftFontIn("TR140IPN.PCP");
    EXPECT_EQ(soft.CharCount(), 254);
    // The soft font gives its pitch in quarter dots, so a space of 9 dots would be 36.
    EXPECT_EQ(soft.header.pitch, 4 * house.table[' '].advance);
    for (int code = 0; code < CHAR_CODES; ++code) {
        if (!soft.chars[code])
            continue;
        const PlacedChar fromSoft = UprightChar(*soft.chars[code]), fromHouse = ReadHouseChar(file, house, code);
        EXPECT_EQ(fromSoft.advance, fromHouse.advance) << code;
        EXPECT_TRUE(InkOf(fromSoft) == InkOf(fromHouse)) << code;
    }
}

TEST(Chain, A200PointSeriesIIFontHasContinuationBlocks) {
    const Sandbox sandbox;
    Install({"2PORT", "US", "FREE0007", "200"});
    const std::string file = FileText("HVK00BPN.USP");
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    // 87 is the code of W, and 32767 is the largest byte count that one printer command can carry.
    // The byte after \x04 is 0 in a first block and 1 in a continuation.
    EXPECT_THAT(file, AllOf(HasSubstr(std::string("\x1B*c87E\x1B(s32767W\x04\x00", 17)), HasSubstr("W\x04\x01")));

    const SoftFontFile font = SoftFontIn("HVK00BPN.USP");
    ASSERT_EQ(font.CharCount(), 94);
    for (int code = '!'; code <= '~'; ++code) {
        const auto& [descriptor, raster] = *font.chars[code];
        const int rowBytes = BytesForDots(raster.size.width);
        // Rows of 30 bytes or more may not leave 14 or 15 over a multiple of 16: 29 and 32 bytes
        // pass, 30 and 31 do not.
        EXPECT_TRUE(rowBytes < 30 || rowBytes % 16 < 14) << char(code);
        EXPECT_LE(descriptor.leftOffset + raster.size.width, font.header.cellWidth) << char(code);
        EXPECT_LT(descriptor.topOffset, font.header.baseline) << char(code);
        // The lowest row must lie in the cell: with baseline 35, top offset 30 and 40 rows it is
        // row 44, which needs a cell height of at least 45.
        EXPECT_LT(font.header.baseline - descriptor.topOffset + raster.size.height - 1, font.header.cellHeight);
    }
    // Both stems of the H run unbroken through the seam between its blocks.
    const DotRows& letter = font.chars['H']->raster;
    ASSERT_GT(letter.bytes.size(), 32767u);
    // The first row lies in the first block and the last row in a later one, so a byte lost or
    // added at the seam would shift one against the other.
    EXPECT_TRUE(std::ranges::equal(letter.Row(0), letter.Row(letter.size.height - 1)));
}

TEST(Chain, ADamagedOutlineOrAMapWithoutCharactersFailsTheBatchAndMakesNoFont) {
    const Sandbox sandbox;
    const Bytes shipped = FileBytes(KV_DATA_DIR "/FREE0001.OLX");
    PutFile("FREE0001.OLX", shipped);
    PutFile("CUTT0102.OLX", ByteView(shipped).first(90000));
    // Whole, but its maxp gives 40 glyphs.
    const ByteView whole = ParseOutlineFile(shipped)->font;
    Bytes font(whole.begin(), whole.end());
    ByteReader directory(font, ByteOrder::Big);
    // A TrueType directory entry is a tag, a checksum, an offset and a length of four bytes each,
    // so the offset stands 8 bytes after the start of the tag.
    directory.Seek(AsText(font).find("maxp") + 8);
    // In maxp the glyph count follows a version of four bytes and takes two bytes, the high one
    // first.
    const size_t glyphCount = directory.U32() + 4;
    font.at(glyphCount) = 0;
    font.at(glyphCount + 1) = 40;
    PutFile("DAMA0103.OLX", OutlineFileBytes({"Damaged", font}));
    // Whole, but every glyph's place in loca is 0, and the last glyph holds the bytes of all.
    Bytes merged(whole.begin(), whole.end());
    // The reader still looks at font, but its directory holds for merged too: the two differ only
    // in the glyph count inside maxp.
    directory.Seek(AsText(merged).find("loca") + 8);
    // The second U32 reads the length, which follows the offset, so the order of the two matters.
    const size_t placesAt = directory.U32(), placesEnd = placesAt + directory.U32();
    // The last two bytes stay. They give the end of the last glyph, which now reaches from 0 to
    // there.
    std::fill(merged.begin() + placesAt, merged.begin() + placesEnd - 2, 0);
    PutFile("LOCA0104.OLX", OutlineFileBytes({"Merged", merged}));
    PutFile("OTIX.DAT", FileText(KV_DATA_DIR "/OTIX.DAT") +
                            "0102 CT R CutTtf:52\n0103 DM R DamagedTtf:52\n0104 LC R MergedTtf:52\n");
    PutFile("US.QMF", FileBytes(KV_DATA_DIR "/US.QMF"));
    PutFile("EMPTY.QMF", "0U\n");
    // This map does give characters, so the menu accepts it; that the font lacks glyphs 9000 and
    // 9001 comes out when the batch runs.
    PutFile("LACKING.QMF", "0U\n65 9000\n66 9001\n");
    // What the installer can know it refuses itself, before it writes a batch file.
    const struct {
        const char *map, *outline, *reason;
        bool refused;
    } cases[] = {
        {"US", "CUTT0102", "RGX: 'CUTT0102.OLX' is damaged or cut short", false},
        {"US", "DAMA0103", "RGX: 'DAMA0103.OLX' is damaged: hhea gives 672 horizontal metrics for 40 glyphs", false},
        {"US", "LOCA0104",
         "RGX: 'LOCA0104.OLX' is damaged: glyph 672: its description takes at most 102 of the 126168 bytes", false},
        {"EMPTY", "FREE0001", "Error: Map file 'EMPTY.QMF' gives no character.", true},
        {"LACKING", "FREE0001", "Error: Input font has none of the characters wanted: otixrgx.bmp", false},
        {"US", "GONE0105", "Error: Unable to read outline file 'GONE0105.OLX'.", true}};
    for (const auto& c : cases) {
        const Outcome menu = RunCommand({"OTIXMENU", "-q", "2PORT", c.map, c.outline, "12", "36"});
        ASSERT_EQ(menu.status, c.refused ? 1 : 0) << c.outline;
        // A refused case ends at the menu, whose own output must give the reason. In the others
        // the menu succeeds and the batch has to fail.
        const Outcome outcome = c.refused ? menu : RunCommand({"RUNBAT", "OTIXTMP.BAT"});
        EXPECT_EQ(outcome.status, 1) << c.outline;
        EXPECT_THAT(outcome.out + outcome.err, HasSubstr(c.reason));
        EXPECT_THAT(FolderContents(), testing::Not(testing::Contains(HasSubstr("RPN.")))) << c.outline;
    }
}

TEST(Chain, KernFilesAreMadeBesideTheFonts) {
    const Sandbox sandbox;
    Install({"-k", "LASER", "US", "FREE0005", "24"});
    // The whole folder is compared, so a batch or work file left behind would fail the test.
    EXPECT_THAT(FolderContents(), ElementsAre("HVUS24.FON", "HVUS24.KRN", "OTIXFNTS.DAT"));
    EXPECT_THAT(FileText("HVUS24.KRN"), AllOf(StartsWith("=>\r\n"), HasSubstr("\nAV=>A\\i-7dV\r\n")));
}

}  // namespace
