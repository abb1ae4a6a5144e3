/*
 * Tests the font converter from its command line to the files it leaves. The fixture holds a
 * sandbox and a font into which each test draws its characters; Convert writes that font to IN and
 * runs ConverterMain on it, and Soft and House read the result back. Results are judged as a
 * caller sees them: status, printed text, headers, dots and the contents of the folder. The later
 * tests are about failures, from bad maps and flags to file operations that fail and signals,
 * after which old files must still be whole.
 */
#include "installer/converter/converter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "fontfiles/formats/soft_char.h"
#include "installer/converter/options.h"
#include "platform/format.h"
#include "tests/converter/fixtures.h"
#include "tests/support/failures.h"
#include "tests/support/scripted_host.h"
#include "tests/support/signals.h"

using testing::_;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class Converter : public testing::Test {
protected:
    // Writes the font anew on each call, so a test may change it between two conversions. The
    // input name goes in front, so the first name among the arguments is the output's.
    Outcome Convert(Arguments arguments) {
        PutFile("IN", GeneratorFontBytes(font));
        arguments.insert(arguments.begin(), "IN");
        return RunEntry(ConverterMain, arguments);
    }

    // The output name must come first in the arguments, since it is also the name read back.
    SoftFontFile Soft(const Arguments& arguments) {
        EXPECT_EQ(Convert(arguments).status, 0);
        return SoftFontIn(arguments[0]);
    }

    // The font stays in A.FON, where a test can read its bytes after the header has been returned.
    HouseFontFile House(int version) {
        EXPECT_EQ(Convert({"A.FON", Format("-v%d", version)}).status, 0);
        return ReadHouseHeader(FileBytes("A.FON")).value();
    }

    // Lasts for the whole test, so that what one conversion leaves is there for the next.
    Sandbox sandbox;
    GeneratorFont font = EmptyFont();
};

// What counts is the text after the last dot of the name itself, in capitals or small letters. In
// a.usp\A the dot belongs to the folder, so the name has no extension and gives a house font,
// while an extension that is not known gives no type.
TEST(ConverterOptions, TheExtensionChoosesTheFormat) {
    const std::pair<const char*, std::optional<OutputType>> cases[] = {{"A.USP", OutputType::HpPortrait},
                                                                       {"a.usS", OutputType::HpPortrait},
                                                                       {"A.B.R8L", OutputType::HpLandscape},
                                                                       {"A.FON", OutputType::House},
                                                                       {"a.fos", OutputType::House},
                                                                       {"a.usp\\A", OutputType::House},
                                                                       {"A.XYZ", std::nullopt},
                                                                       {"A.UP", std::nullopt}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(OutputTypeFromExtension(name), type) << name;
}

TEST_F(Converter, WarnsOfWhatItIgnores) {
    Draw(font, 'A', 9, FLAG);
    // The pairs of a map begin on its second line, hence the empty first one in this and other
    // maps.
    PutFile("MAP", "\n65 65");
    EXPECT_THAT(Convert({"-s8U", "-2", "A.XYZ", "/Ikv", "MAP", "more"}),
                FieldsAre(0,
                          "Warning: Unknown flag: '2'. Ignored.\nWarning: Unknown flag: 'I'. Ignored.\n"
                          "Warning: Extra filename: \"more\". Ignored.\n"
                          "\nOTIXFILE: Kestrevon File Conversion Program.  Version 1.6\n"
                          "Warning: Unable to determine output file type. Using default.\n\nTest Face\n65 \n",
                          "Warning: Unable to generate requested kern file.\n"));
    // With no type from the extension a house font is made, and the bare v leaves its version at
    // 4.
    EXPECT_EQ(ReadHouseHeader(FileBytes("A.XYZ")).value().header.version, 4);
}

// With n the output begins with the line PHASE.TWO instead of the program's title. The counts are
// written over in place by backspaces and carriage returns, so the comparison takes in those
// control characters too.
TEST_F(Converter, ListsMetricsAndCountsInPlaceForTheInstaller) {
    Draw(font, 'A', 9, FLAG, {-1, 0});
    EXPECT_EQ(
        Convert({"A.FON", "-NM"}).out,
        "PHASE.TWO\nCell size  = 50\nBelow base = 10\nTotal characters = 1\n65 : 65\n  Horz off  = -1\n"
        "  Vert off  = 10\n  Set width = 9\n  Height    = 5\n  Width     = 7\n\r   4\b\b\b\b  -4\b\b\b\b      \r");
    EXPECT_EQ(Convert({"A.USP", "-n"}).out, "PHASE.TWO\n65 \r     \r");
}

TEST_F(Converter, AsksForMissingNames) {
    Draw(font, 'A', 9, FLAG);
    PutFile("IN", GeneratorFontBytes(font));
    EXPECT_THAT(RunCommand({"OTIXFILE"}), FieldsAre(0, "\nUsage: [-svim] OTIXFILE infile outfile mapfile\n", ""));
    // Names are read as words: the empty line and the blanks only separate them, and one line can
    // answer both questions.
    EXPECT_THAT(RunCommand({"OTIXFILE", "-n"}, "\n IN  PLAIN\n"),
                FieldsAre(0, HasSubstr("Enter input file name>>Enter output file name>>"), ""));
    // The input ends before an output name is given, which is an error, whereas a call with no
    // arguments prints the usage and ends with 0.
    EXPECT_EQ(RunCommand({"OTIXFILE", "IN"}, "").status, 1);
    EXPECT_THAT(FolderContents(), ElementsAre("IN", "PLAIN"));
}

TEST_F(Converter, EveryHouseVersionHoldsTheGlyphsDots) {
    // 61 characters at codes 130 to 190, from 30 rows below the baseline to 30 above and from 10
    // dots left to 10 right, so they meet the borders between bands in many ways.
    for (int bottom = -30; bottom <= 30; ++bottom)
        Draw(font, 160 + bottom, 9, FLAG, {bottom / 3, bottom}, bottom % 2);
    for (int version = 1; version <= 4; ++version) {
        const HouseFontFile house = House(version);
        const Bytes file = FileBytes("A.FON");
        EXPECT_THAT(house.header, FieldsAre(version, "Test Face", 0, version <= 2 ? 3 : 1, testing::_, testing::_));
        // No map is given, so a glyph's id is also its code in the house font.
        for (const auto& glyph : font.glyphs)
            EXPECT_EQ(InkOf(ReadHouseChar(file, house, glyph.id)), InkOf(font, glyph.id)) << version << ' ' << glyph.id;
    }
}

// House fonts store dots in bands of eight rows, and an entry covers just the bands that its
// character touches. One band holds rows -7 to 0 and the next rows 1 to 8. The first character, on
// rows 0 to 7, therefore needs two bands, the second, on rows -7 to 0, needs one, and the blank
// third has width 0 and adds no dots.
TEST_F(Converter, HouseEntriesCoverJustTheirRows) {
    Draw(font, 1, 4, Slab(2, 8), {-1, 0});
    Draw(font, 2, 4, Slab(2, 8), {0, -7});
    Draw(font, 3, 25);
    const CharTable table = House(4).table;
    EXPECT_THAT(table[1], FieldsAre(4, -1, 2, 2, 128, testing::_));
    EXPECT_THAT(table[2], FieldsAre(4, 0, 2, 1, 128, testing::_));
    EXPECT_THAT(table[3], FieldsAre(25, 0, 0, 1, 128, testing::_));
    // Each byte is one column of a band, its top row in bit 7. The first character has row 0 in
    // its lower band, 80, and rows 1 to 7 in its upper one, 7F; the second fills its band, FF.
    EXPECT_THAT(FileText("A.FON"), EndsWith("\x80\x80\x7F\x7F\xFF\xFF"));
}

// In version 4 the bar on rows -35 to 45 makes the font's bands reach from -39 to 48. The A ends
// at row 29, which leaves 48 - 29 = 19 blank rows above it, and the p ends at row -10, which
// leaves 39 - 10 = 29 below it.
TEST_F(Converter, BlankDotsReachFromCapitalAAndSmallPToTheFontsBands) {
    Draw(font, 'A', 9, Slab(1, 30));
    Draw(font, 'p', 9, Slab(1, 30), {0, -10});
    Draw(font, '|', 9, Slab(1, 81), {0, -35});
    const struct { int version, top, bottom; } cases[] = {{4, 19, 29}, {2, 11, 15}, {3, 12, 13}};
    for (const auto& c : cases) {
        House(c.version);
        const Bytes file = FileBytes("A.FON");
        // The two bytes stand after the name and the byte that ends it, so their place depends on
        // its length: a name of nine letters puts them at 45.
        const size_t at = 35 + font.name.size() + 1;
        EXPECT_THAT(std::pair(file[at], file[at + 1]), testing::Pair(c.top, c.bottom)) << c.version;
    }
}

// Some of the values can be followed by hand. The cell is 23 wide because the A starts at 3 and
// has 20 dots, the pitch of 48 is four times the space's advance of 12, and the symbol set 10U is
// 10 * 32 + 21 = 341. The x in the file name gives style 1 and stroke weight 3 together.
TEST_F(Converter, SoftFontHeaderDescribesTheFont) {
    Draw(font, ' ', 12);
    Draw(font, 'A', 30, Slab(20, 35), {3, 0});
    Draw(font, 'a', 20, Slab(15, 20));
    Draw(font, 'p', 20, Slab(18, 30), {-2, -9});
    // Glyph 999 is not in the font, so code 113 drops out. The space does not count as a character
    // either, since it lives on in the pitch, so three remain.
    PutFile("MAP", "\n32 32\n65 65\n97 97\n112 112\n113 999");
    const SoftFontFile soft = Soft({"tr125xpn.usp", "MAP", "-s10U"});
    const SoftFontHeader expected{.baseline = 35,
                                  .cellWidth = 23,
                                  .cellHeight = 45,
                                  .spacing = 1,
                                  .symbolSet = 341,
                                  .pitch = 48,
                                  .height = 208,
                                  .xHeight = 85,
                                  .style = 1,
                                  .strokeWeight = 3,
                                  .typeface = 5,
                                  .serifStyle = 9,
                                  .underlineDistance = 256 - 8,
                                  .underlineHeight = 3,
                                  .textHeight = 216,
                                  .textWidth = 16,
                                  .name = "tr125xpn.usp" + std::string(4, '\0'),
                                  .extras = {.trailingBytes = "Test Face"}};
    EXPECT_EQ(soft.header, expected);
    EXPECT_EQ(soft.CharCount(), 3);
}

TEST_F(Converter, TheOutputNameGivesFaceStyleAndName) {
    Draw(font, 'A', 9, FLAG);
    PutFile("d/keep", "");
    const struct {
        const char *path, *name;
        int typeface, style, weight;
    } cases[] = {{"d/UNA05BPN.USL", "\\UNA05BPN.USL", 52, 0, 3},
                 {"QZ120IPN.USP", "QZ120IPN.USP", 'Q' + 'Z', 1, 0},
                 {"d/UN120BPN-and-on.USP", "0BPN-and-on.USP", 0, 0, 0}};
    // The first line of the list is not read as an entry, so UN gets 52 here and not 77. QZ is
    // listed without a number and gets the sum of its letters, 81 + 90 = 171.
    PutFile("OTIX.DAT", "0001 UN R Name:77\n0002 QZ R No number\n");
    for (const auto& c : cases) {
        const SoftFontHeader header = Soft({c.path}).header;
        // Compared up to the first zero byte, since the header pads a short name with zeros.
        EXPECT_STREQ(header.name.c_str(), c.name);
        EXPECT_THAT(std::tuple(header.typeface, header.style, header.strokeWeight, header.symbolSet, header.pitch),
                    FieldsAre(c.typeface, c.style, c.weight, 5, 2));
    }
    // Now a heading takes up the first line and the entry counts. Its small letters match the
    // capitals of the file name.
    PutFile("OTIX.DAT", "Outlines\n0001 un R Name:77\n");
    EXPECT_EQ(Soft({"UN120RPN.USP"}).header.typeface, 77);
}

// Spacing is 0 while the characters have one advance and 1 when they differ, as with the 10 of the
// W. The j has the same advance as the A but starts left of its origin: version 4 then turns to
// spacing 1 and warns, while version 2 keeps 0. With the W beside it the spacing is 1 already, so
// no warning comes. Codes from 160 on give font type 1; 31 and 159 need type 2 in version 2, where
// version 4 gives 159 type 1.
TEST_F(Converter, SpacingAndFontTypeFollowTheCharactersAndThePrinter) {
    Draw(font, ' ', 9);
    Draw(font, 'A', 9, FLAG);
    Draw(font, 'j', 9, FLAG, {-1, 0});
    Draw(font, 'W', 10, FLAG);
    const struct {
        const char *pairs, *version;
        int spacing, fontType;
        bool warned;
    } cases[] = {{"65 65 127 65", "-v4", 0, 0, false}, {"65 65 160 87", "-v2", 1, 1, false},
                 {"65 65 159 106", "-v4", 1, 1, true}, {"65 65 159 106", "-v2", 0, 2, false},
                 {"31 65", "-v2", 0, 2, false},        {"65 87 66 106", "-v4", 1, 0, false}};
    for (const auto& c : cases) {
        PutFile("MAP", Format("\n%s", c.pairs));
        const bool warned = Convert({"A.USP", "MAP", c.version}).out.find("Negative left margin") != std::string::npos;
        const SoftFontHeader header = SoftFontIn("A.USP").header;
        EXPECT_THAT(std::tuple(header.spacing, header.fontType, warned), FieldsAre(c.spacing, c.fontType, c.warned))
            << c.pairs << c.version;
    }
}

// Landscape turns the character a quarter to the left, so its last column becomes the first row.
// The F covers columns 2 to 8, hence the landscape top offset of 8, and its size of 7 by 5 becomes
// 5 by 7. Its left stem, the first byte of each portrait row, ends up as the full last row, F8.
TEST_F(Converter, SoftCharactersInBothOrientations) {
    Draw(font, 'F', 9, FLAG, {2, -1});
    Draw(font, 160, 25);
    const SoftFontFile portrait = Soft({"A.USP"}), landscape = Soft({"A.USL"});
    EXPECT_EQ(portrait.chars['F'], (SoftChar{{0, 2, 3, 36}, {{7, 5}, {0xF6, 0x80, 0xE0, 0x80, 0x80}}}));
    EXPECT_EQ(landscape.chars['F'], (SoftChar{{1, -4, 8, 36}, {{5, 7}, {0x80, 0x80, 0, 0x80, 0xA0, 0xA0, 0xF8}}}));
    // A character without dots still gets a raster, of one blank dot, and its advance of 25
    // becomes 100 quarter dots.
    EXPECT_EQ(landscape.chars[160], (SoftChar{{1, 0, 0, 100}, {{1, 1}, {0}}}));
    EXPECT_EQ(landscape.header.orientation, 1);
}

// In version 2 a row of 30 or 31 bytes grows to 32, so 240 and 248 dots become 256. Rows of 29 and
// 32 bytes stay as they are, and without -v2 no width changes. The cell must grow with the raster.
TEST_F(Converter, SeriesIIRowsAreWidened) {
    for (const auto& [dots, widened] : {std::pair(232, 232), {240, 256}, {248, 256}, {256, 256}}) {
        // Starts again from an empty font, so that the cell width comes from this one slab.
        font = EmptyFont();
        Draw(font, 'A', 9, Slab(dots, dots));
        for (const char* name : {"A.USP", "A.USL"}) {
            const SoftFontFile soft = Soft({name, "-v2"});
            EXPECT_EQ(soft.chars['A']->raster.size, (Size{widened, dots}));
            EXPECT_EQ(soft.header.cellWidth, widened);
            EXPECT_EQ(Soft({name}).chars['A']->raster.size, (Size{dots, dots}));
        }
    }
}

// The distance is a signed byte. At 240 points it would fall below -128, and a value such as -130
// would wrap round to 126, above the baseline, so it is held at -128.
TEST_F(Converter, TheUnderlineOfAHugeFontStaysBelowTheBaseline) {
    font.metrics.pointTenths = 2400;
    Draw(font, 'A', 9, FLAG);
    EXPECT_EQ(int8_t(Soft({"A.USP"}).header.underlineDistance), -128);
}

TEST_F(Converter, KernFileHoldsThePairsOfTheMapThenItsAppendix) {
    // The pairs are in glyph ids, and the map turns them into codes. The one with 999 drops out,
    // as no code leads to that glyph.
    font.kernPairs = {{'A', 'V', -12}, {'A', 999, -1}, {'V', 'A', 3}, {500, 500, 1}};
    Draw(font, 'A', 9, FLAG);
    // Codes 65, 66 and 90 share glyph 65, and the kern file names it by one of them, B. Glyph 500
    // is written as its code 200, the byte C8.
    PutFile("my.maps/M.QMF", "\n65 65\n66 65\n86 86\n90 65\n200 500");
    // The appendix has the map's name with the extension KRA, and its text goes unchanged to the
    // end of the kern file.
    PutFile("my.maps/M.KRA", "more\r\n");
    // The output name has no extension but its folder has a dot, so KRN must be added to the name
    // and not put in place of what follows that dot.
    EXPECT_THAT(Convert({"my.maps/OUT", "my.maps/M.QMF", "-k"}).out,
                HasSubstr("Creating kern file : my.maps\\OUT.KRN\n000 entries.\r  0\r  1\r  2\r  3\r\n"));
    EXPECT_EQ(FileText("my.maps/OUT.KRN"), "=>\r\nBV=>B\\i-12dV\r\nVB=>V\\i3dB\r\n\xC8\xC8=>\xC8\\i1d\xC8\r\nmore\r\n");
}

TEST_F(Converter, TheFontIsMadeWithoutItsKernFileButTheRunFails) {
    font.kernPairs = {{'A', 'V', -12}};
    Draw(font, 'A', 9, FLAG);
    // A file inside A.KRN makes that name a folder, so no kern file can be opened there.
    PutFile("A.KRN/in the way", "");
    EXPECT_THAT(Convert({"A.FON", "-k"}), FieldsAre(1, HasSubstr("Unable to open output kern file : A.KRN\n"), ""));
    EXPECT_TRUE(ReadHouseHeader(FileBytes("A.FON")));
}

TEST_F(Converter, AFailureLeavesTheOldFont) {
    PutFile("A.FON", "old");
    PutFile("JUNK", "B1.2");
    // Runs without writing IN, for the cases where the input itself is missing or bad.
    const auto run = [](const Arguments& arguments) { return RunEntry(ConverterMain, arguments); };
    EXPECT_THAT(run({"NONE", "A.FON"}), FieldsAre(1, EndsWith("Error: Unable to open input file: NONE\n"),
                                                  "Unable to open Bitmap font 'NONE'\n"));
    EXPECT_THAT(run({"JUNK", "A.FON"}), FieldsAre(1, EndsWith("file: JUNK\n"), "Bitmap Font 'JUNK' bad format\n"));
    EXPECT_THAT(Convert({"no/A.FON"}), FieldsAre(1, EndsWith("\nError: Unable to open output file: no\\A.FON\n"), ""));
    EXPECT_THAT(Convert({"A.FON", "NONE"}), FieldsAre(1, EndsWith("\nError: Unable to open map file: NONE\n"), ""));
    // None of these maps gives a pair that counts: they are empty, stop at a control character,
    // have just a first line, or hold a code above 255 and a glyph below 0.
    for (const char* map :
         {"", "8U and the rest garbage\n\x01 65 65", "0U: its first line alone\n", "0U\n300 65\n65 -1"}) {
        PutFile("JUNK", map);
        for (const char* name : {"A.FON", "A.USP"})
            EXPECT_THAT(Convert({name, "JUNK"}),
                        FieldsAre(1, EndsWith("\nError: Map file gives no character: JUNK\n"), ""))
                << map;
    }
    // More than either format can hold, which is found only after the work on the output has
    // begun, hence the second warning.
    Draw(font, 'A', 9000, Slab(1, 3000));
    for (const char* name : {"A.FON", "A.USP"})
        EXPECT_THAT(Convert({name}),
                    FieldsAre(1, HasSubstr("output format.\nWarning: Output file not completed.\n"), ""));
    EXPECT_EQ(FileText("A.FON"), "old");
    // No A.USP and no half-made file: a conversion that fails leaves no new name behind.
    EXPECT_THAT(FolderContents(), ElementsAre("A.FON", "IN", "JUNK"));
}

// A map can be well formed and still lead to no glyph of the font. That must be refused like an
// empty font, with the old output kept and, in spite of -k, no kern file made.
TEST_F(Converter, AConversionOfNoCharacterLeavesTheOldFont) {
    Draw(font, ' ', 12);
    Draw(font, 'A', 9, FLAG);
    PutFile("A.FON", "old");
    PutFile("A.USP", "old");
    const auto refused = FieldsAre(1, EndsWith("\nError: Input font has none of the characters wanted: IN\n"), "");
    // Beside glyphs that the font lacks, these are 0, a negative id, and 65601, which is 65536 +
    // 65 and would turn into the A if it were cut to 16 bits.
    for (const char* map : {"0U\n65 9000\n66 9001", "0U\n65 0", "0U\n65 -65", "0U\n65 65601"}) {
        PutFile("M.QMF", map);
        for (const char* name : {"A.FON", "A.USP"})
            EXPECT_THAT(Convert({name, "M.QMF", "-k"}), refused) << map << name;
    }
    // A house font keeps its space, which a soft font makes from the pitch.
    PutFile("M.QMF", "0U\n32 32\n66 66");
    EXPECT_THAT(Convert({"A.USP", "M.QMF"}), refused);
    EXPECT_EQ(Convert({"B.FON", "M.QMF"}).status, 0);
    EXPECT_EQ(ReadHouseHeader(FileBytes("B.FON")).value().table[' '].advance, 12);
    // Removed so that the folder's contents at the end show just what the refused runs left.
    RemoveFile("B.FON");

    // A font with no glyphs at all, and this time no map, so the refusal does not depend on one.
    font = EmptyFont();
    for (const char* name : {"A.FON", "A.USP"})
        EXPECT_THAT(Convert({name}), refused) << name;
    EXPECT_EQ(FileText("A.FON"), "old");
    EXPECT_EQ(FileText("A.USP"), "old");
    EXPECT_THAT(FolderContents(), ElementsAre("A.FON", "A.USP", "IN", "M.QMF"));
}

TEST_F(Converter, ValuesThatMakeNoFontAReaderTakesAreRefusedBeforeAnythingIsWritten) {
    Draw(font, 'A', 9, FLAG);
    // Gives -k something to write, so that the check of the folder below would show a kern file
    // made too early.
    font.kernPairs = {{'A', 'A', -1}};
    PutFile("M.QMF", "\n65 65");
    const std::string version = "\nError: The version of -v must be a digit from 0 to 4, not ",
                      symbolSet = "\nError: The symbol set of -s must be one or two digits and a capital letter, not ";
    // A value is all that follows its letter.
    const struct {
        const char *flags, *name;
        std::string out;
    } cases[] = {{"-v9", "A.FON", version + "'9'.\n"},         {"-v5", "A.FON", version + "'5'.\n"},
                 {"-vX", "A.FON", version + "'X'.\n"},         {"-v5", "A.USP", version + "'5'.\n"},
                 {"-v10", "A.FON", version + "'10'.\n"},       {"-v44", "A.FON", version + "'44'.\n"},
                 {"-v04", "A.FON", version + "'04'.\n"},       {"-v4X", "A.FON", version + "'4X'.\n"},
                 {"-kv2n", "A.USP", version + "'2n'.\n"},      {"-sXYZ", "A.USP", symbolSet + "'XYZ'.\n"},
                 {"-s999Z", "A.USL", symbolSet + "'999Z'.\n"}, {"-s9999U", "A.USP", symbolSet + "'9999U'.\n"},
                 {"-s8Uv2", "A.USP", symbolSet + "'8Uv2'.\n"}, {"-s8Uv2", "A.FON", symbolSet + "'8Uv2'.\n"},
                 {"-sXYZ", "A.FON", symbolSet + "'XYZ'.\n"},   {"-s1", "A.USP", symbolSet + "'1'.\n"},
                 {"-s8u", "A.USP", symbolSet + "'8u'.\n"},     {"-s8@", "A.USP", symbolSet + "'8@'.\n"}};
    // A value is checked even where the output has no use for it: -v5 is refused for a soft font
    // and -sXYZ for a house font. The old file in the way shows that the refusal comes before any
    // writing.
    for (const auto& c : cases) {
        PutFile(c.name, "old");
        EXPECT_THAT(Convert({"-nk", c.flags, c.name, "M.QMF"}), FieldsAre(1, EndsWith(c.out), "")) << c.flags;
        EXPECT_EQ(FileText(c.name), "old") << c.flags;
        EXPECT_THAT(FolderContents(), ElementsAre(c.name, "IN", "M.QMF")) << c.flags;
        RemoveFile(c.name);
    }
    // What a font takes is still taken, and a house font has no symbol set to read. A bare flag keeps the default.
    EXPECT_EQ(SoftFontIn((Convert({"-s10U", "A.USP"}), "A.USP")).header.symbolSet, 341);
    // A symbol set is its number times 32 plus the letter's place in the alphabet: 8U is 8 * 32 +
    // 21 = 277.
    EXPECT_EQ(SoftFontIn((Convert({"-s8U", "A.USP"}), "A.USP")).header.symbolSet, 277);
    EXPECT_EQ(Convert({"-s10U", "-nv0", "A.FON"}).status, 0);
    EXPECT_EQ(ReadHouseHeader(FileBytes("A.FON")).value().header.version, 0);
    EXPECT_THAT(Convert({"-s", "-v", "A.FON"}), FieldsAre(0, Not(HasSubstr("Warning")), _));
    EXPECT_EQ(ReadHouseHeader(FileBytes("A.FON")).value().header.version, 4);
}

// The number is worth 66 but has 452 digits. Reading just a part of it would give another glyph or
// shift the pairs that follow, so the run fails and the old font stays.
TEST_F(Converter, AMapWithANumberTooLongToReadIsAnError) {
    Draw(font, 'A', 9, FLAG);
    Draw(font, 'C', 9, FLAG);
    PutFile("M.QMF", "0U\n65 " + std::string(450, '0') + "66\n");
    PutFile("A.USP", "old");
    EXPECT_THAT(Convert({"A.USP", "M.QMF"}),
                FieldsAre(1, EndsWith("\nError: Map file holds a number too long to read: M.QMF\n"), ""));
    EXPECT_EQ(FileText("A.USP"), "old");
}

TEST_F(Converter, AFontThatCannotBeWrittenIsReportedAsSuch) {
    // 100 rows of 13 bytes are 1300 bytes of dots, more than the limit below whether the shell
    // counts its block as 512 or 1024 bytes.
    Draw(font, 'A', 9, Slab(100, 100));
    PutFile("IN", GeneratorFontBytes(font));
    PutFile("A.USP", "old");
    // A limit of one block stops the writing as a full disk does.
    EXPECT_THAT(
        RunCommand({"sh", "-c", "ulimit -f 1 && exec OTIXFILE -n IN A.USP"}),
        FieldsAre(1, EndsWith("\nError: Unable to write output file: A.USP\nWarning: Output file not completed.\n"),
                  ""));
    // The old font outlives the failed writing, and the unfinished one is gone from the folder as
    // well.
    EXPECT_EQ(FileText("A.USP"), "old");
    EXPECT_THAT(FolderContents(), ElementsAre("A.USP", "IN"));
}

// Repeats one conversion with a failure armed each time. Three ends are allowed: status 0 with
// both files new, an error with both files old, or an error that names the kern file, with the
// font new and the kern file old. So a new kern file never stands beside an old font.
TEST_F(Converter, NoFailedOperationLosesAFileOrPassesUnreported) {
    Draw(font, 'A', 9, FLAG);
    font.kernPairs = {{'A', 'A', -1}};
    PutFile("M.QMF", "\n65 65");
    PutFile("M.KRA", "more");
    for (const std::string name : {"A.FON", "A.USP"}) {
        const Arguments arguments = {name, "M.QMF", "-k"};
        // A run without failures comes first, to learn the bytes of both files and the names that
        // belong in the folder.
        Convert(arguments);
        const std::string newFont = FileText(name), newKern = FileText("A.KRN");
        const auto files = FolderContents();
        WithEachFailure([&](const Failure& failure) {
            // Both files are set back each time, because the run before may have replaced them.
            PutFile(name, "old");
            PutFile("A.KRN", "old");
            ScriptedHost host;
            failure.Arm(host);
            const Outcome outcome = Convert(arguments);
            const std::pair left(FileText(name), FileText("A.KRN"));
            if (outcome.status == 0)
                EXPECT_THAT(left, testing::Pair(newFont, newKern));
            else if (left.first == "old")
                EXPECT_EQ(left.second, "old");
            else
                EXPECT_THAT(std::tuple(left.first, left.second, outcome.out),
                            FieldsAre(newFont, "old", testing::ContainsRegex("Error: Unable to .* kern")));
            EXPECT_EQ(FolderContents(), files);
            // Tells the caller whether the armed failure came up in this run.
            return host.Failed();
        });
    }
}

// A signal that ends the program at any file operation, the two renames included, leaves the old font and kern file or
// both new ones, and nothing beside them.
TEST_F(Converter, AFontAndItsKernFileChangeTogetherWheneverASignalEndsTheProgram) {
    Draw(font, 'A', 9, FLAG);
    font.kernPairs = {{'A', 'A', -1}};
    PutFile("M.QMF", "\n65 65");
    for (const std::string name : {"A.FON", "A.USP"}) {
        const Arguments arguments = {name, "M.QMF", "-k"};
        Convert(arguments);
        const std::pair made(FileText(name), FileText("A.KRN"));
        const auto files = FolderContents();
        // One child for each file operation: if a conversion has 20 of them, children 1 to 20 end
        // by the signal, and the 21st finishes and ends the loop.
        for (const int signal : {SIGTERM, SIGUSR1})
            for (int number = 1;; ++number) {
                SCOPED_TRACE(testing::Message() << name << ' ' << signal << ' ' << number);
                PutFile(name, "old");
                PutFile("A.KRN", "old");
                // The conversion runs in a child, so that the signal ends the child while the test
                // lives on to look at the files.
                const pid_t child = fork();
                if (child == 0) {
                    // The signal has to end the child by its default action, since the parent
                    // checks below that it died of just this signal.
                    TakeDefaultAction(signal);
                    ScriptedHost host;
                    host.Meddle(Operation::File, number, [signal] { kill(getpid(), signal); });
                    Convert(arguments);
                    // _Exit runs no destructors or exit handlers, so the child does not clean up
                    // what it shares with the parent, such as the sandbox. Status 2 says that
                    // there was no operation of this number; 1 says that the signal was sent and
                    // the child still finished, which the parent counts as a failure.
                    std::_Exit(host.Meddled() ? 1 : 2);
                }
                int status = 0;
                // The files may be read only after the child has ended, since until then it could
                // still be changing them.
                ASSERT_EQ(waitpid(child, &status, 0), child);
                // Past the last operation the signal never comes.
                if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
                    break;
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
                const std::pair left(FileText(name), FileText("A.KRN")), old(std::string("old"), std::string("old"));
                // One new file beside one old one fails here, whichever of the two it is.
                EXPECT_TRUE(left == old || left == made);
                EXPECT_EQ(FolderContents(), files);
            }
    }
}

}  // namespace
