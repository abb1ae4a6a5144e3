#include "outside/rgx/rgx.h"

#include "fontfiles/formats/byte_io.h"
#include "installer/generator/char_set_file.h"
#include "installer/generator/outline_file.h"
#include "outside/rgx/pair_positioning.h"
#include "platform/format.h"
#include "tests/converter/fixtures.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string Outline(int number) { return Format("%s/FREE%04d.OLX", KV_DATA_DIR, number); }

Bytes FontOfOutline(int number) {
    const Bytes file = FileBytes(Outline(number));
    const ByteView font = ParseOutlineFile(file)->font;
    return {font.begin(), font.end()};
}

class Rgx : public testing::Test {
protected:
    // A later line overrides an earlier one.
    Outcome Run(const CharSetFile& ids, const std::string& keys) {
        PutFile("SET", CharSetBytes(ids));
        PutFile("JOB", "[job1]\nbmapname1=OUT\ncsd=SET\nrle=1\nhdpi=300\nvdpi=300\npoint1=24\nfont=" + Outline(5) +
                           '\n' + keys);
        return RunEntry(GeneratorMain, {"JOB"});
    }

    GeneratorFont Made(const CharSetFile& ids, const std::string& keys = "") {
        EXPECT_THAT(Run(ids, keys), testing::FieldsAre(0, "", ""));
        return BitmapFontOpen("OUT").value();
    }

    Sandbox sandbox;
};

// Left, right, bottom row and top row.
Rect InkBox(const GeneratorFont& font) {
    const GeneratorGlyphEntry& glyph = font.glyphs.at(0);
    return RectAt({glyph.horizontalOffset, GlyphBottom(font, glyph)}, {glyph.width, glyph.height});
}

// The record of a table in a TrueType font's directory: tag, checksum, offset and length.
size_t TableRecord(ByteView font, std::string_view tag) {
    ByteReader reader(font, ByteOrder::Big);
    reader.Seek(4);
    const size_t records = reader.U16();
    for (size_t at = 12; at < 12 + 16 * records; at += 16)
        if (AsText(font.subspan(at, 4)) == tag)
            return at;
    ADD_FAILURE() << tag;
    return 0;
}

void PutWord32(Bytes& bytes, size_t at, uint32_t value) {
    Bytes word;
    ByteWriter(word, ByteOrder::Big).U32(value);
    std::ranges::copy(word, bytes.begin() + at);
}

// The font as the one font of a collection, whose tables lie further on.
Bytes Collection(ByteView font) {
    constexpr size_t HEADER = 16;
    Bytes collection;
    ByteWriter writer(collection, ByteOrder::Big);
    writer.Put("ttcf");
    writer.U32(0x10000);
    writer.U32(1);
    writer.U32(HEADER);
    writer.Put(font);
    ByteReader reader(font, ByteOrder::Big);
    reader.Seek(4);
    for (size_t record = 0, records = reader.U16(); record < records; ++record) {
        const size_t offsetAt = HEADER + 12 + 16 * record + 8;
        reader.Seek(offsetAt - HEADER);
        PutWord32(collection, offsetAt, reader.U32() + HEADER);
    }
    return collection;
}

void ExpectNear(Rect box, Rect expected) {
    using testing::DoubleNear;
    EXPECT_THAT((std::array<double, 4>{1. * box.x0, 1. * box.x1, 1. * box.y0, 1. * box.y1}),
                ElementsAre(DoubleNear(expected.x0, 1), DoubleNear(expected.x1, 1), DoubleNear(expected.y0, 1),
                            DoubleNear(expected.y1, 1)));
}

TEST_F(Rgx, MakesOneGlyphForEachIdAndAnEmptyOneForWhatTheFontLacks) {
    constexpr int EM_DASH = 4096 + 0x14, MISSING = 0xE01;
    const GeneratorFont font = Made({'H', 0, ' ', 'H', EM_DASH, MISSING});
    EXPECT_EQ(font.name, "Liberation Sans");
    EXPECT_THAT(font.metrics, testing::FieldsAre(testing::Gt(100), testing::Gt(15), 100, 240, 300));
    ASSERT_EQ(font.glyphs.size(), 4u);
    EXPECT_EQ(InkBox(font).y0, 0);
    EXPECT_THAT(font.glyphs[1],
                testing::FieldsAre(' ', 0, font.metrics.belowBase, 0, 0, 28, testing::_, 0, testing::_));
    EXPECT_EQ(BitmapGlyphEntry(font, EM_DASH).setWidth, 100);
    EXPECT_EQ(BitmapGlyphEntry(font, MISSING).setWidth, 0);
    EXPECT_TRUE(font.kernPairs.empty());
}

TEST_F(Rgx, TurnsClockwiseAboutThePenAndKeepsTheSetWidth) {
    const GeneratorFont upright = Made({'L'});
    Ink expected = InkOf(upright, 'L');
    for (const int angle : {90, 180, -90, 720}) {
        for (const auto& [x, y] : std::exchange(expected, {}))
            expected.insert({y, -x - 1});
        const GeneratorFont turned = Made({'L'}, Format("rot_angle=%d", angle));
        EXPECT_TRUE(InkOf(turned, 'L') == expected) << angle;
        EXPECT_EQ(turned.glyphs[0].setWidth, upright.glyphs[0].setWidth);
    }
}

TEST_F(Rgx, AnglesAreThoseOnPaperWhateverTheDotsShape) {
    const Rect bar = InkBox(Made({'I'})), wide = InkBox(Made({'I'}, "hdpi=600"));
    const int tall = bar.Height();
    ExpectNear(wide, {2 * bar.x0, 2 * bar.x1 + 1, 0, bar.y1});
    ExpectNear(InkBox(Made({'I'}, "obl_angle=45")), {bar.x0, bar.x1 + tall, 0, bar.y1});
    ExpectNear(InkBox(Made({'I'}, "obl_angle=-45\nhdpi=600")), {wide.x0 - 2 * tall, wide.x1, 0, bar.y1});
    ExpectNear(InkBox(Made({'I'}, "rot_angle=90\nhdpi=600")), {0, 2 * tall - 1, -bar.x1 - 1, -bar.x0 - 1});
    ExpectNear(InkBox(Made({'I'}, "rot_angle=90\nobl_angle=45")), {0, bar.y1, -bar.x1 - tall - 1, -bar.x0 - 1});
}

TEST_F(Rgx, RawAndRunLengthFormsHoldTheSameDots) {
    for (const auto& [size, form] :
         {std::pair("point1=12", GlyphForm::ByteRuns), {"point1=120", GlyphForm::WordRuns}}) {
        const GeneratorFont runs = Made({'@'}, size), raw = Made({'@'}, Format("%s\nrle=0", size));
        EXPECT_EQ(runs.glyphs[0].form, form);
        EXPECT_EQ(raw.glyphs[0].form, GlyphForm::Raw);
        EXPECT_TRUE(GlyphRows(runs, runs.glyphs[0]) == GlyphRows(raw, raw.glyphs[0]));
    }
    EXPECT_EQ(Made({'M'}, "point1=240\nrle=0").glyphs[0].setWidth, 833);
}

TEST_F(Rgx, KernPairsComeFromTheFontAndScaleAcross) {
    EXPECT_EQ(KernAmount(Made({'A', 'V'}, "kerning=1"), 'A', 'V'), -7);
    EXPECT_THAT(Made({'A', 'V', 'H'}, "kerning=1\nhdpi=600").kernPairs,
                ElementsAre(testing::FieldsAre('A', 'V', -15), testing::FieldsAre('V', 'A', -15)));
}

TEST_F(Rgx, EveryShippedOutlineHasEveryMappedCharacterAndMonoOnePitch) {
    for (int outline = 1; outline <= 12; ++outline) {
        for (const char* map : {"US", "R8", "EC", "PC"}) {
            const CharSetFile ids = CharSetOfMap(ParseMapFile(FileText(Format("%s/%s.QMF", KV_DATA_DIR, map))));
            std::set<int> widths;
            for (const auto& glyph : Made(ids, "point1=7.5\nfont=" + Outline(outline)).glyphs)
                widths.insert(glyph.setWidth);
            EXPECT_FALSE(widths.contains(0)) << outline << map;
            EXPECT_EQ(widths.size() == 1, outline >= 9) << outline << map;
        }
    }
}

TEST_F(Rgx, ABadJobGivesAReasonAndNoOutput) {
    PutFile("JUNK", std::string(800, 'x'));
    PutFile("HOLLOW", OutlineFileBytes({"Hollow", AsBytes("no font")}));
    const std::pair<const char*, const char*> cases[] = {{"vdpi=-1", "Bad job file 'JOB': vdpi"},
                                                         {"font=NONE", "Unable to read outline file 'NONE'"},
                                                         {"font=JUNK", "'JUNK' is not an outline file"},
                                                         {"font=HOLLOW", "'HOLLOW' holds no TrueType"},
                                                         {"csd=JUNK", "'JUNK' is not a character-set file"},
                                                         {"point1=3000", "the em must be"},
                                                         {"point1=0.1", "the em must be"},
                                                         {"point1=240\nobl_angle=89", "too large"},
                                                         {"bmapname1=no/OUT", "Unable to write"}};
    for (const auto& [keys, reason] : cases) {
        EXPECT_THAT(Run({'A'}, keys), testing::FieldsAre(1, "", HasSubstr(reason)));
        EXPECT_THAT(FolderContents(), ElementsAre("HOLLOW", "JOB", "JUNK", "SET"));
    }
}

TEST_F(Rgx, AFontCutShortIsRefusedWhenWrappedAndInAJob) {
    const Bytes font = FontOfOutline(1), wholes[] = {font, Collection(font)};
    for (const Bytes& whole : wholes) {
        for (const size_t length : {size_t{20000}, size_t{90000}, whole.size() - 1}) {
            const Bytes cut(whole.begin(), whole.begin() + length);
            PutFile("cut.ttf", cut);
            PutFile("CUT", OutlineFileBytes({"Cut", cut}));
            const std::string reason =
                Format("is damaged or cut short: the font's tables take %d bytes, and only %d are there", whole.size(),
                       length);
            EXPECT_THAT(RunEntry(GeneratorMain, {"--wrap", "cut.ttf", "CUT.OLX"}),
                        testing::FieldsAre(1, "", HasSubstr("'cut.ttf' " + reason)));
            EXPECT_THAT(Run({'A'}, "font=CUT"), testing::FieldsAre(1, "", HasSubstr("'CUT' " + reason)));
            EXPECT_THAT(FolderContents(), ElementsAre("CUT", "JOB", "SET", "cut.ttf"));
        }
    }
    const Ink shipped = InkOf(Made({'A'}, "font=" + Outline(1)), 'A');
    for (const Bytes& whole : wholes) {
        PutFile("whole.ttf", whole);
        EXPECT_EQ(RunEntry(GeneratorMain, {"--wrap", "whole.ttf", "WHOLE.OLX"}).status, 0);
        EXPECT_EQ(InkOf(Made({'A'}, "font=WHOLE.OLX"), 'A'), shipped);
    }
}

TEST_F(Rgx, ACharacterOfTheFontsMapWhoseOutlineIsNotThereIsAFailure) {
    constexpr int MISSING = 0xE01;
    Bytes font = FontOfOutline(1);
    // An empty glyph table: the outlines now lie beyond it, though the file is whole.
    PutWord32(font, TableRecord(font, "glyf") + 12, 0);
    PutFile("HOLLOW", OutlineFileBytes({"Hollow", font}));
    EXPECT_THAT(Run({' ', 'H'}, "font=HOLLOW"),
                testing::FieldsAre(1, "", HasSubstr("Character 72 of 'HOLLOW' is damaged")));
    EXPECT_THAT(FolderContents(), ElementsAre("HOLLOW", "JOB", "SET"));
    // A character with no outline, and one that the font lacks, are still blanks.
    const GeneratorFont blanks = Made({' ', MISSING}, "font=HOLLOW");
    EXPECT_EQ(BitmapGlyphEntry(blanks, ' ').setWidth,
              BitmapGlyphEntry(Made({' '}, "font=" + Outline(1)), ' ').setWidth);
    EXPECT_EQ(BitmapGlyphEntry(blanks, MISSING).setWidth, 0);
}

TEST_F(Rgx, WrapsFontsAndNothingElse) {
    const Bytes shipped = FileBytes(Outline(4));
    PutFile("face.ttf", ParseOutlineFile(shipped)->font);
    EXPECT_EQ(RunEntry(GeneratorMain, {"--wrap", "face.ttf", "MINE0100.OLX"}).status, 0);
    EXPECT_EQ(ReadOutlineDescription("MINE0100.OLX"), "Liberation Serif Bold Italic");
    EXPECT_EQ(RunEntry(GeneratorMain, {"--wrap", "MINE0100.OLX", "TWICE.OLX"}).status, 1);
    EXPECT_THAT(RunEntry(GeneratorMain, {}), testing::FieldsAre(1, "", HasSubstr("Usage")));
    EXPECT_THAT(FolderContents(), ElementsAre("MINE0100.OLX", "face.ttf"));
}

TEST(PairPositioning, AListedPairComesBeforeItsClasses) {
    const std::vector<int> parts[] = {{1, 0, 0, 10, 24},                       // header
                                      {1, 'k' << 8 | 'e', 'r' << 8 | 'n', 8},  // features
                                      {0, 1, 0},                               // the feature uses lookup 0
                                      {1, 4},                                  // lookups
                                      {9, 0, 2, 10, 18},                       // two subtables behind extensions
                                      {1, 2, 0, 16, 1, 2, 0, 34},              //
                                      {1, 12, 5, 0, 1, 18},  // listed pairs, with a placement before the advance
                                      {1, 1, 10},            // covering glyph 10
                                      {1, 20, 99, -50},      // then glyph 20
                                      {2, 24, 4, 0, 34, 42, 2, 2, 0, 3, 0, -30},  // two by two classes
                                      {2, 1, 10, 11, 0},                          // covering glyphs 10 and 11
                                      {1, 10, 1, 1},                              // first class 1 is glyph 10
                                      {2, 1, 20, 21, 1}};                         // second class 1 is glyphs 20 and 21
    Bytes table;
    for (const auto& part : parts)
        for (const int word : part)
            ByteWriter(table, ByteOrder::Big).U16(word);
    const int glyphs[] = {10, 11, 20, 21};
    EXPECT_THAT(PairAdjustments(table, glyphs), ElementsAre(0, 0, -50, -30, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0));
    for (size_t length = 0; length < table.size(); ++length)
        EXPECT_EQ(PairAdjustments(Bytes(table.begin(), table.begin() + length), glyphs).at(15), 0);
}

}  // namespace
