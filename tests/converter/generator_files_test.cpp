/*
 * Checks the formats that the generator reads and writes: bitmap fonts, code maps, character sets,
 * jobs, outline files and names in batch lines. Bitmap fonts are laid out byte by byte or built
 * with Draw, then parsed, looked up and written back, which holds reader and writer to one layout.
 * The other formats are given as short texts or bytes with the expected result beside them.
 * Outline files are put in a Sandbox, since the reader of their descriptions takes a path.
 */
#include "installer/generator/batch_names.h"
#include "installer/generator/char_set_file.h"
#include "installer/generator/job_file.h"
#include "installer/generator/outline_file.h"
#include "tests/converter/fixtures.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A glyph entry is 11 words or 22 bytes, and a kern pair 3 words or 6 bytes: 280 + 22 = 302 and
// 302 + 6 = 308.
constexpr size_t ENTRY = 280, KERN_PAIR = 302, DATA = 308;

// One glyph of 3 x 2 dots and one kern pair, laid out by hand.
Bytes HandMadeFont(int flags, const Bytes& data) {
    Bytes file = {'B', '1', '.', '1'};
    file.resize(DATA);
    // Writes 16-bit words, low byte first. Negative numbers go out in two's complement, so -2
    // becomes FE FF.
    const auto put = [&](size_t at, std::initializer_list<int> words) {
        for (const int word : words) {
            file[at++] = uint8_t(word);
            file[at++] = uint8_t(word >> 8);
        }
    };
    // An offset takes two words, the low one first. The offset and count of the kern pairs come
    // before those of the glyph entries, and the base of the glyph data is last.
    put(166, {KERN_PAIR, 0, 0, 1, ENTRY, 0, 0, 1, DATA, 0});
    put(222, {'H' | 'i' << 8});
    put(256, {50, 10, 0, 0, 48, 0, 0, 0, 0, 125, 300});
    // The vertical offset 9 is one less than the 10 below the baseline, so the two rows of dots
    // are rows -1 and 0.
    put(ENTRY, {40000, 0, -2, 9, 3, 2, 7, 0, 0, int(data.size()), flags});
    put(KERN_PAIR, {40000, 65, -3});
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// For each row a count of runs, then the first column and the length of each: one dot at column 0
// and one at column 2, then two dots from column 1.
const Bytes BYTE_RUNS = {2, 0, 1, 2, 1, 1, 1, 2};

TEST(GeneratorFont, ReadsAllThreeFormsAndWritesTheSameLayout) {
    // One picture in three forms, chosen by the flags: runs in bytes, packed bits with no padding
    // between rows (101, then 011), and runs in 16-bit words.
    const std::pair<int, Bytes> forms[] = {
        {0, BYTE_RUNS}, {1, {0b101'011'00}}, {2, {2, 0, 0, 0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 0, 2, 0}}};
    for (const auto& [flags, data] : forms) {
        const GeneratorFont font = ParseGeneratorFont(HandMadeFont(flags, data)).value();
        EXPECT_EQ(InkOf(font, 40000), (Ink{{-2, 0}, {0, 0}, {-1, -1}, {0, -1}})) << flags;
        EXPECT_EQ(font.name, "Hi");
        EXPECT_THAT(font.metrics, testing::FieldsAre(50, 10, 48, 125, 300));
        EXPECT_EQ(KernAmount(font, 40000, 65), -3);
        EXPECT_EQ(GeneratorFontBytes(font), HandMadeFont(flags, data));
    }
}

TEST(GeneratorFont, RefusesCutAndDamagedFiles) {
    const Bytes sound = HandMadeFont(0, BYTE_RUNS);
    for (size_t length = 0; length < sound.size(); ++length)
        EXPECT_FALSE(ParseGeneratorFont(ByteView(sound).first(length))) << length;
    // Each place is set to 0xFF. In the top byte of an offset that points far past the end of the
    // file; as the last run's length it asks for 255 dots in a row of 3.
    const std::pair<const char*, size_t> places[] = {
        {"magic", 3},           {"kern offset", 169},   {"kern count", 172},         {"directory offset", 177},
        {"glyph count", 180},   {"data base", 185},     {"width", ENTRY + 9},        {"height", ENTRY + 10},
        {"offset", ENTRY + 17}, {"length", ENTRY + 18}, {"runs in a row", DATA + 5}, {"run length", DATA + 7}};
    for (const auto& [what, at] : places) {
        Bytes damaged = sound;
        damaged[at] = 0xFF;
        EXPECT_FALSE(ParseGeneratorFont(damaged)) << what;
    }
}

// Five rows of 3 dots need 15 bits and there are 8, which fill two rows and two dots of the third.
TEST(GeneratorFont, RawDataThatStopsShortIsWhite) {
    Bytes file = HandMadeFont(1, {0xFF});
    file[ENTRY + 10] = 5;
    const GeneratorFont font = ParseGeneratorFont(file).value();
    EXPECT_EQ(GlyphRuns(font, font.glyphs[0]), RunsOf({"###", "###", "##."}));
}

// A glyph's set width is its id, so the 5 of the second glyph 1000 would show if that one were
// found. A pair in the other order is another pair, and an id without a glyph gives an entry of
// that id with zeros.
TEST(GeneratorFont, LookupsTakeTheFirstGlyphAndTheLastPairAmongAnyNumber) {
    GeneratorFont made = EmptyFont();
    for (int id = 1; id <= 1000; ++id)
        Draw(made, id, id);
    Draw(made, 1000, 5);
    made.kernPairs = {{1, 2, -4}, {1, 2, -6}};
    const GeneratorFont font = ParseGeneratorFont(GeneratorFontBytes(made)).value();
    EXPECT_EQ(BitmapGlyphEntry(font, 1000).setWidth, 1000);
    EXPECT_THAT(BitmapGlyphEntry(font, 2000), testing::FieldsAre(2000, 0, 0, 0, 0, 0, 0, 0, testing::_));
    EXPECT_EQ(KernAmount(font, 1, 2), -6);
    EXPECT_EQ(KernAmount(font, 2, 1), 0);
}

TEST(GeneratorFont, AGlyphTakesTheOtherFormWhenTheWantedOneIsTooLong) {
    const auto stripes = [](int width, int height) {
        Drawing drawing = Slab(width, height);
        for (std::string& row : drawing)
            for (int column = 1; column < width; column += 2)
                row[column] = '.';
        return drawing;
    };
    // The length of a glyph's data is one 16-bit word, so it ends at 65535 bytes. A slab of 800 x
    // 800 takes 80000 bytes raw but 4800 as word runs. Stripes of 701 x 700 take 61338 bytes raw
    // and far more as runs. A run of 255 dots still fits a byte; one of 256 needs a word.
    const std::tuple<Drawing, bool, GlyphForm> cases[] = {{Slab(255, 2), true, GlyphForm::ByteRuns},
                                                          {Slab(256, 2), true, GlyphForm::WordRuns},
                                                          {FLAG, false, GlyphForm::Raw},
                                                          {Slab(800, 800), false, GlyphForm::WordRuns},
                                                          {stripes(701, 700), true, GlyphForm::Raw}};
    for (const auto& [drawing, runLength, form] : cases) {
        GeneratorFont made = EmptyFont();
        Draw(made, 1, 1, drawing, {}, runLength);
        const GeneratorFont font = ParseGeneratorFont(GeneratorFontBytes(made)).value();
        EXPECT_EQ(font.glyphs[0].form, form);
        EXPECT_TRUE(GlyphRuns(font, font.glyphs[0]) == RunsOf(drawing)) << drawing.size();
    }
    // Stripes of 800 x 800 are too long in either form, so the glyph is refused.
    GeneratorFont font;
    EXPECT_FALSE(AddGlyph(font, {.width = 800, .height = 800}, RunsOf(stripes(800, 800)), true));
}

// The first line is the description, even when it is the whole text. Codes 256 and -1 are passed
// over with their ids. Numbers pair up across line ends, so 66 takes the 70 of the next line and
// 65 takes 80. The x ends the reading before 68 is reached.
TEST(MapFile, SkipsWildCodesAndStopsAtWhatIsNoPair) {
    const MapFile map = ParseMapFile("8U: Roman 8\n65 65\n256 1\n-1 2\n 66\n70 65 80\n67 x\n68 68\n");
    EXPECT_EQ(map.description, "8U: Roman 8");
    EXPECT_THAT(map.pairs, ElementsAre(MapPair{65, 65}, MapPair{66, 70}, MapPair{65, 80}));
    EXPECT_EQ(HighestCode(map), 66);
    EXPECT_TRUE(ParseMapFile("1 2").pairs.empty());
}

// A number may have 400 digits, leading zeros included: 398 zeros and "66" are read, 399 zeros and
// "66" are not. Pairs complete before that point are kept, and a code still waiting for its id is
// dropped. An x ends the map as usual, whatever length follows it.
TEST(MapFile, ANumberTooLongToReadDamagesTheMap) {
    const auto zeros = [](size_t count) { return std::string(count, '0'); };
    const struct {
        std::string text;
        std::vector<MapPair> pairs;
        bool tooLong;
    } cases[] = {
        {"\n65 " + zeros(398) + "66\n67 67", {{65, 66}, {67, 67}}, false},
        {"\n65 " + zeros(399) + "66\n67 67", {}, true},
        {"\n65 66\n-" + zeros(400) + "7 1", {{65, 66}}, true},
        {"\n65 66\n" + zeros(400) + " 1", {{65, 66}, {0, 1}}, false},
        {"\n65 66\n67 x" + zeros(500), {{65, 66}}, false},
    };
    for (const auto& c : cases) {
        const MapFile map = ParseMapFile(c.text);
        EXPECT_EQ(map.pairs, c.pairs) << c.text.size();
        EXPECT_EQ(map.numberTooLong, c.tooLong) << c.text.size();
    }
}

// Code c has its id at byte 68 + 2c, low byte first: code 1 at 70, where 258 is 02 01, and code
// 255 at 578. The ids -1 and 70000 do not fit 16 bits and leave zeros. A cut at 579 halves the id
// of code 255, and 708 zero bytes lack the mark.
TEST(CharSetFile, HoldsTheLastIdOfEachCode) {
    const CharSetFile slots = CharSetOfMap(ParseMapFile("\n1 7\n1 258\n2 -1\n3 70000\n255 9"));
    Bytes expected = {'$', 'C', 'S', 'D'};
    expected.resize(708);
    expected[70] = 2, expected[71] = 1, expected[578] = 9;
    EXPECT_EQ(CharSetBytes(slots), expected);
    EXPECT_EQ(ParseCharSet(expected), slots);
    EXPECT_FALSE(ParseCharSet(ByteView(expected).first(579)));
    EXPECT_FALSE(ParseCharSet(Bytes(708)));
}

const std::string ECHOED_JOB =
    "[job1] \nfont=\"/my fonts/A.OLX\" \nbmapname1=o.bmp \nvdpi=216 \nhdpi=240 \ncsd=P.ONE \n"
    "point1=  9.5 \nother=1\n";

// Blanks at line ends, quotes, forward slashes and an unknown key must not change what is read.
// The job's own text form must then read back to the same values.
TEST(JobFile, ReadsWhatEchoAndTheWriterLeave) {
    const ParsedJob parsed = ParseGeneratorJob(ECHOED_JOB + "RLE=1\nobl_angle=-12.50\nrot_angle= 45.5000\nkerning=1");
    const auto expected =
        testing::FieldsAre("C:\\my fonts\\A.OLX", "o.bmp", "P.ONE", 9.5, 240, 216, -12.5, 45.5, true, true);
    EXPECT_THAT(parsed, testing::FieldsAre(expected, ""));
    EXPECT_THAT(ParseGeneratorJob(GeneratorJobText(parsed.job)), testing::FieldsAre(expected, ""));
}

// Each line follows a sound job and overrides it, and the error must name its key. Common number
// parsers accept nan and inf, and the tangent of a 90 degree slant has no finite value.
TEST(JobFile, NamesWhatIsWrong) {
    for (const std::string line : {"font=", "vdpi=0", "hdpi=3x", "point1=nan", "obl_angle=90", "rot_angle=inf"})
        EXPECT_THAT(ParseGeneratorJob(ECHOED_JOB + line).error, HasSubstr(line.substr(0, line.find('='))));
    EXPECT_THAT(ParseGeneratorJob("font=a").error, HasSubstr("[job1]"));
}

// Reading a description does not check the mark at the head of the file: 300 letters x give 129 of
// them. A file too short for a description and one that is not there both give an empty text.
TEST(OutlineFile, DescriptionEndsAtItsNulOrAfter129Characters) {
    const Sandbox sandbox;
    PutFile("A.OLX", OutlineFileBytes({"Face", AsBytes("font")}));
    PutFile("LONG.OLX", std::string(300, 'x'));
    PutFile("SHORT.OLX", "abc");
    EXPECT_EQ(FileText("A.OLX"), "KV OUTLINE 1" + std::string(10, '\0') + "Face" + '\0' + "font");
    EXPECT_EQ(ReadOutlineDescription("a.olx"), "Face");
    EXPECT_EQ(ReadOutlineDescription("LONG.OLX"), std::string(129, 'x'));
    EXPECT_EQ(ReadOutlineDescription("SHORT.OLX") + ReadOutlineDescription("NONE.OLX"), "");
}

// In a batch line <, > and | redirect or pipe, a line break splits the line, a quote upsets the
// quoting and 0x1A marks the end of a text file.
TEST(BatchNames, RefusesWhatChangesALineAndQuotesOnlyBlanks) {
    for (const char* name : {"a>b", "a<b", "a|b", "a\nb", "a\rb", "a\"b", "a\x1A"})
        EXPECT_FALSE(SafeInBatchLine(name)) << name;
    EXPECT_TRUE(SafeInBatchLine("C:\\caf\xC3\xA9 (1)\\a&b.olx"));
    EXPECT_EQ(BatchName("C:\\a\\b"), "C:\\a\\b");
    EXPECT_EQ(BatchName("C:\\a b"), "\"C:\\a b\"");
}

}  // namespace
