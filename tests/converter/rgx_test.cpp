/*
 * Runs the generator through its entry point on job files and fonts put in a sandbox, and checks
 * the bitmap font or the message that comes out. The Rgx fixture writes the character set and the
 * job, runs them and reads the font back. Helpers find tables, maps, glyphs and charstrings inside
 * real fonts, so that tests can change a few bytes and expect a refusal that names the fault. The
 * last tests skip the entry point: they give TableDamage and PairAdjustments small CFF fonts and a
 * kerning table assembled by hand.
 */
#include "outside/rgx/rgx.h"

#include <filesystem>

#include "fontfiles/formats/byte_io.h"
#include "installer/generator/char_set_file.h"
#include "installer/generator/outline_file.h"
#include "outside/rgx/font_tables.h"
#include "outside/rgx/pair_positioning.h"
#include "platform/format.h"
#include "tests/converter/fixtures.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string Outline(int number) { return Format("%s/FREE%04d.OLX", KV_DATA_DIR, number); }

// The parsed outline gives a view, which does not own its bytes, so they are copied before the
// file's buffer goes away.
Bytes FontOfOutline(int number) {
    const Bytes file = FileBytes(Outline(number));
    const ByteView font = ParseOutlineFile(file)->font;
    return {font.begin(), font.end()};
}

// Run and Made work on fixed names in the sandbox: SET and JOB go in and OUT comes out. Each call
// overwrites the files of the one before, so a result that is needed later has to be held in a
// variable.
class Rgx : public testing::Test {
protected:
    // A later line overrides an earlier one.
    Outcome Run(const CharSetFile& ids, const std::string& keys) {
        PutFile("SET", CharSetBytes(ids));
        // At 24 points and 300 dots to the inch the em is 24 / 72 * 300 = 100 dots, so expected
        // widths read as hundredths of an em. The keys come last, which lets a test replace the
        // font, the size or the output name.
        PutFile("JOB", "[job1]\nbmapname1=OUT\ncsd=SET\nrle=1\nhdpi=300\nvdpi=300\npoint1=24\nfont=" + Outline(5) +
                           '\n' + keys);
        return RunEntry(GeneratorMain, {"JOB"});
    }

    // Expects a run with status 0 and no output at all before it opens OUT. With a test's old OUT
    // still in the folder, a failed run would otherwise pass for a good one.
    GeneratorFont Made(const CharSetFile& ids, const std::string& keys = "") {
        EXPECT_THAT(Run(ids, keys), testing::FieldsAre(0, "", ""));
        return BitmapFontOpen("OUT").value();
    }

    Sandbox sandbox;
};

// Left, right, bottom row and top row.
Rect InkBox(const GeneratorFont& font) {
    // Measures the first glyph, which is the character asked for when the set has one id. With no
    // glyphs, at() throws and the test fails there.
    const GeneratorGlyphEntry& glyph = font.glyphs.at(0);
    return RectAt({glyph.horizontalOffset, GlyphBottom(font, glyph)}, {glyph.width, glyph.height});
}

// The record of a table in a TrueType font's directory: tag, checksum, offset and length.
size_t TableRecord(ByteView font, std::string_view tag) {
    // The count of tables is at byte 4, and the records follow from byte 12 on, 16 bytes each.
    // Callers add 8 to the result for the offset's place and 12 for the length's.
    ByteReader reader(font, ByteOrder::Big);
    reader.Seek(4);
    const size_t records = reader.U16();
    for (size_t at = 12; at < 12 + 16 * records; at += 16)
        if (AsText(font.subspan(at, 4)) == tag)
            return at;
    ADD_FAILURE() << tag;
    // ADD_FAILURE does not leave the function, so a value is still needed; the test is already
    // marked as failed.
    return 0;
}

// Overwrites four bytes in place. The font keeps its size, so all other offsets in it stay right.
void PutWord32(Bytes& bytes, size_t at, uint32_t value) {
    Bytes word;
    ByteWriter(word, ByteOrder::Big).U32(value);
    std::ranges::copy(word, bytes.begin() + at);
}

void PutWord16(Bytes& bytes, size_t at, uint16_t value) {
    bytes[at] = value >> 8;
    bytes[at + 1] = value & 0xFF;
}

// The result is a size_t, so that offsets can be added up from it without further casts.
size_t Word16(ByteView bytes, size_t at) { return bytes[at] << 8 | bytes[at + 1]; }

// Where a table lies by the font's directory.
struct TablePlace {
    size_t offset, length;
    size_t End() const { return offset + length; }
};

TablePlace PlaceOf(ByteView font, std::string_view tag) {
    ByteReader reader(font, ByteOrder::Big);
    // The 8 bytes passed over are the tag and the checksum. The offset is read into a variable
    // first, then the length that follows it.
    reader.Seek(TableRecord(font, tag) + 8);
    const size_t offset = reader.U32();
    return {offset, reader.U32()};
}

// The segment of the first segmented map of cmap that holds a code, as the places of its shift and list entries.
struct MapSegment {
    size_t shiftAt, listAt;
};

// Goes through the maps that cmap lists and, in those of format 4, looks for the segment whose
// first and last code enclose this one. A format 4 map holds parallel arrays of 2-byte entries:
// last codes from byte 14, two bytes of padding, first codes, shifts and list entries. With 3
// segments they begin at bytes 14, 22, 28 and 34 of the map.
MapSegment SegmentOf(ByteView font, int code) {
    const size_t cmap = PlaceOf(font, "cmap").offset;
    for (size_t record = 0; record < Word16(font, cmap + 2); ++record) {
        // A record has 8 bytes with a 4-byte offset at the end. Only its low half is read, so the
        // map must begin within the first 65536 bytes of cmap.
        const size_t map = cmap + Word16(font, cmap + 4 + 8 * record + 6);
        const size_t segments = Word16(font, map + 6) / 2, ends = map + 14, starts = ends + 2 * segments + 2;
        for (size_t segment = 0; Word16(font, map) == 4 && segment < segments; ++segment)
            if (Word16(font, starts + 2 * segment) <= size_t(code) && size_t(code) <= Word16(font, ends + 2 * segment))
                return {starts + 2 * segments + 2 * segment, starts + 4 * segments + 2 * segment};
    }
    ADD_FAILURE() << code;
    return {};
}

// The glyph of a code that a segment maps by a shift alone.
size_t GlyphOf(ByteView font, int code) {
    // The shift is added modulo 65536, so a large value acts as a negative one. A shift of 65507
    // takes 'A' from 65 to 65572, which leaves glyph 36. An entry other than 0 in the list would
    // mean that the glyph comes from a list instead, and the sum would be wrong.
    const MapSegment segment = SegmentOf(font, code);
    EXPECT_EQ(Word16(font, segment.listAt), 0u);
    return (code + Word16(font, segment.shiftAt)) & 0xFFFF;
}

// Where a glyph of a font with TrueType outlines begins.
size_t GlyphAt(ByteView font, size_t glyph) {
    // The word at byte 50 of head tells the form of loca: 4-byte offsets, or 2-byte ones that hold
    // half the offset and are doubled here. Both count from the start of glyf.
    const bool longForm = Word16(font, PlaceOf(font, "head").offset + 50) != 0;
    const size_t loca = PlaceOf(font, "loca").offset;
    ByteReader reader(font, ByteOrder::Big);
    reader.Seek(loca + (longForm ? 4 : 2) * glyph);
    return PlaceOf(font, "glyf").offset + (longForm ? reader.U32() : reader.U16() * size_t{2});
}

// A counted list of runs in the CFF table: its count, the size of its offsets, and where they and the runs begin.
struct CffIndex {
    // Offsets in such a list count from 1, so dataAt is the byte before the first item. There is
    // one offset more than there are items, and an item ends where the next begins. With 2 items
    // and 1-byte offsets at byte 0, the offsets are at 3 to 5, dataAt is 5 and the first item
    // starts at 6.
    size_t at, offsetBytes, offsetsAt, dataAt;

    size_t Offset(ByteView font, size_t item) const {
        size_t offset = 0;
        for (size_t byte = 0; byte < offsetBytes; ++byte)
            offset = offset << 8 | font[offsetsAt + item * offsetBytes + byte];
        return offset;
    }
    // Writes from the last byte to the first, taking the lowest 8 bits each time. The item before
    // changes its length too, because its end is this same offset.
    void SetOffset(Bytes& font, size_t item, size_t offset) const {
        for (size_t byte = offsetBytes; byte-- > 0; offset >>= 8)
            font[offsetsAt + item * offsetBytes + byte] = offset & 0xFF;
    }
    size_t Item(ByteView font, size_t item) const { return dataAt + Offset(font, item); }
    // The extra offset after the last item gives the end, which is where the next structure of the
    // table begins.
    size_t End(ByteView font) const { return Item(font, Word16(font, at)); }
};

// Needs a list with at least one item: an empty one is its 2-byte count alone and has no offset
// size to read.
CffIndex IndexAt(ByteView font, size_t at) {
    const size_t offsetBytes = font[at + 2];
    return {at, offsetBytes, at + 3, at + 3 + (Word16(font, at) + 1) * offsetBytes - 1};
}

// Where the operand of an operator of the first top dictionary of CFF points, when it is coded in 3 or 5 bytes.
size_t TopOperandAt(ByteView font, uint8_t op) {
    const size_t cff = PlaceOf(font, "CFF ").offset;
    // Byte 2 of the CFF header is the header's size, so the list of names begins there, and the
    // list of top dictionaries begins where the names end.
    const CffIndex tops = IndexAt(font, IndexAt(font, cff + font[cff + 2]).End(font));
    // Tries each byte as the start of an operand, without decoding what lies between. 28 leads a
    // 2-byte number and 29 a 4-byte one, and the operator must follow directly. The number counts
    // from the start of the CFF table.
    for (size_t at = tops.Item(font, 0); at < tops.Item(font, 1); ++at) {
        if (font[at] == 28 && font[at + 3] == op)
            return cff + Word16(font, at + 1);
        if (font[at] == 29 && font[at + 5] == op)
            return cff + (Word16(font, at + 1) << 16 | Word16(font, at + 3));
    }
    ADD_FAILURE() << "no operator " << int(op);
    return 0;
}

// The charstrings, found by the operator 17.
CffIndex CharStrings(ByteView font) { return IndexAt(font, TopOperandAt(font, 17)); }

// The font as the one font of a collection, whose tables lie further on.
Bytes Collection(ByteView font) {
    // Tag, version, count of fonts and the offset of the first font, 4 bytes each.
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
    // Table offsets count from the start of the file, not of the font, so each must grow by the 16
    // bytes put in front. The old value is read at the same place in the plain font, which is 16
    // bytes earlier.
    for (size_t record = 0, records = reader.U16(); record < records; ++record) {
        const size_t offsetAt = HEADER + 12 + 16 * record + 8;
        reader.Seek(offsetAt - HEADER);
        PutWord32(collection, offsetAt, reader.U32() + HEADER);
    }
    return collection;
}

// Each edge may be off by one dot, since slants, turns and other resolutions round to whole dots.
void ExpectNear(Rect box, Rect expected) {
    using testing::DoubleNear;
    // DoubleNear takes doubles, so the whole numbers are multiplied by 1. to convert them.
    EXPECT_THAT((std::array<double, 4>{1. * box.x0, 1. * box.x1, 1. * box.y0, 1. * box.y1}),
                ElementsAre(DoubleNear(expected.x0, 1), DoubleNear(expected.x1, 1), DoubleNear(expected.y0, 1),
                            DoubleNear(expected.y1, 1)));
}

// Six codes give four glyphs: 0 stands for no id and the second 'H' repeats the first. The space
// has no dots and a set width of 28. A character that the font lacks still gets an entry, with a
// set width of 0, and the run succeeds.
TEST_F(Rgx, MakesOneGlyphForEachIdAndAnEmptyOneForWhatTheFontLacks) {
    constexpr int EM_DASH = 4096 + 0x14, MISSING = 0xE01;
    const GeneratorFont font = Made({'H', 0, ' ', 'H', EM_DASH, MISSING});
    EXPECT_EQ(font.name, "Liberation Sans");
    EXPECT_THAT(font.metrics, testing::FieldsAre(testing::Gt(100), testing::Gt(15), 100, 240, 300));
    ASSERT_EQ(font.glyphs.size(), 4u);
    EXPECT_EQ(InkBox(font).y0, 0);
    EXPECT_THAT(font.glyphs[1],
                testing::FieldsAre(' ', 0, font.metrics.belowBase, 0, 0, 28, testing::_, 0, testing::_));
    // The em dash is as wide as the em, hence 100 dots.
    EXPECT_EQ(BitmapGlyphEntry(font, EM_DASH).setWidth, 100);
    EXPECT_EQ(BitmapGlyphEntry(font, MISSING).setWidth, 0);
    EXPECT_TRUE(font.kernPairs.empty());
}

// The angles are 90, 180, 270 and 360 degrees in disguise, so each expected picture is the one
// before turned by another quarter. The last must be the upright letter again.
TEST_F(Rgx, TurnsClockwiseAboutThePenAndKeepsTheSetWidth) {
    const GeneratorFont upright = Made({'L'});
    Ink expected = InkOf(upright, 'L');
    for (const int angle : {90, 180, -90, 720}) {
        // A dot is a square from (x, y) to (x + 1, y + 1). A clockwise quarter turn puts its
        // corners at columns y to y + 1 and rows -x - 1 to -x, which explains the extra -1: dot
        // (3, 0) goes to (0, -4). exchange empties the set while its old dots are gone through.
        for (const auto& [x, y] : std::exchange(expected, {}))
            expected.insert({y, -x - 1});
        const GeneratorFont turned = Made({'L'}, Format("rot_angle=%d", angle));
        EXPECT_TRUE(InkOf(turned, 'L') == expected) << angle;
        EXPECT_EQ(turned.glyphs[0].setWidth, upright.glyphs[0].setWidth);
    }
}

// With 600 dots across and 300 down a dot is half as wide as it is high, so a distance takes twice
// as many dots across as down. A slant of 45 degrees moves the top by the bar's height: tall dots
// at 300, but 2 * tall at 600.
TEST_F(Rgx, AnglesAreThoseOnPaperWhateverTheDotsShape) {
    const Rect bar = InkBox(Made({'I'})), wide = InkBox(Made({'I'}, "hdpi=600"));
    const int tall = bar.Height();
    // The last column x1 becomes the two columns 2 * x1 and 2 * x1 + 1, which is where the extra 1
    // comes from.
    ExpectNear(wide, {2 * bar.x0, 2 * bar.x1 + 1, 0, bar.y1});
    ExpectNear(InkBox(Made({'I'}, "obl_angle=45")), {bar.x0, bar.x1 + tall, 0, bar.y1});
    ExpectNear(InkBox(Made({'I'}, "obl_angle=-45\nhdpi=600")), {wide.x0 - 2 * tall, wide.x1, 0, bar.y1});
    ExpectNear(InkBox(Made({'I'}, "rot_angle=90\nhdpi=600")), {0, 2 * tall - 1, -bar.x1 - 1, -bar.x0 - 1});
    // The slant comes before the turn. The leaning bar spans columns x0 to x1 + tall, and the
    // quarter turn makes rows of these; in the other order the box would differ.
    ExpectNear(InkBox(Made({'I'}, "rot_angle=90\nobl_angle=45")), {0, bar.y1, -bar.x1 - tall - 1, -bar.x0 - 1});
}

TEST_F(Rgx, RawAndRunLengthFormsHoldTheSameDots) {
    // At 12 points the em is 50 dots and each run fits in bytes. At 120 points it is 500 dots, and
    // the '@' has columns past 255, which need words.
    for (const auto& [size, form] :
         {std::pair("point1=12", GlyphForm::ByteRuns), {"point1=120", GlyphForm::WordRuns}}) {
        const GeneratorFont runs = Made({'@'}, size), raw = Made({'@'}, Format("%s\nrle=0", size));
        EXPECT_EQ(runs.glyphs[0].form, form);
        EXPECT_EQ(raw.glyphs[0].form, GlyphForm::Raw);
        EXPECT_TRUE(GlyphRows(runs, runs.glyphs[0]) == GlyphRows(raw, raw.glyphs[0]));
    }
    // An em of 1000 dots: the set width is then in thousandths of an em.
    EXPECT_EQ(Made({'M'}, "point1=240\nrle=0").glyphs[0].setWidth, 833);
}

// Doubling the -7 of the first case would give -14. The -15 at 600 dots shows that the amount is
// scaled from the font's units and rounded once. 'H' has no pair, and pairs without kerning are
// not listed.
TEST_F(Rgx, KernPairsComeFromTheFontAndScaleAcross) {
    EXPECT_EQ(KernAmount(Made({'A', 'V'}, "kerning=1"), 'A', 'V'), -7);
    EXPECT_THAT(Made({'A', 'V', 'H'}, "kerning=1\nhdpi=600").kernPairs,
                ElementsAre(testing::FieldsAre('A', 'V', -15), testing::FieldsAre('V', 'A', -15)));
}

// A set width of 0 is what a missing character gets, so its absence proves that the outline covers
// the whole map. Outlines 9 to 12 must have a single width for all characters, and the others more
// than one.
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

// After each failure the folder must hold just the four inputs, so neither OUT nor a partly
// written file may stay behind.
TEST_F(Rgx, ABadJobGivesAReasonAndNoOutput) {
    PutFile("JUNK", std::string(800, 'x'));
    PutFile("HOLLOW", OutlineFileBytes({"Hollow", AsBytes("no font")}));
    // At 300 dots to the inch 3000 points make an em of 12500 dots and 0.1 points less than half a
    // dot. At 89 degrees the tangent is about 57, so each row of a letter moves 57 dots further
    // than the row below. JUNK serves as an outline and as a character set, and each reader must
    // name its own format.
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
    // The collection is the same font with 16 bytes in front, so its last needed byte lies 16
    // further on. The difference in size adds that, and 0 for the plain font.
    for (const Bytes& whole : wholes) {
        // Kerning is the last table read; a time stamp follows it.
        const size_t tablesRead = PlaceOf(font, "GPOS").End() + whole.size() - font.size();
        // Two cuts go deep into the font, and the third leaves off one byte of the last table that
        // is read. The message must give both the size needed and the size found.
        for (const size_t length : {size_t{20000}, size_t{90000}, tablesRead - 1}) {
            const Bytes cut(whole.begin(), whole.begin() + length);
            PutFile("cut.ttf", cut);
            PutFile("CUT", OutlineFileBytes({"Cut", cut}));
            const std::string reason = Format(
                "is damaged or cut short: the font's tables take %d bytes, and only %d are there", tablesRead, length);
            EXPECT_THAT(RunEntry(GeneratorMain, {"--wrap", "cut.ttf", "CUT.OLX"}),
                        testing::FieldsAre(1, "", HasSubstr("'cut.ttf' " + reason)));
            EXPECT_THAT(Run({'A'}, "font=CUT"), testing::FieldsAre(1, "", HasSubstr("'CUT' " + reason)));
            EXPECT_THAT(FolderContents(), ElementsAre("CUT", "JOB", "SET", "cut.ttf"));
        }
    }
    // The plain font and the collection, both whole, must wrap and draw the same 'A' as the
    // shipped outline. This shows that the refusals above come from the cuts and not from the
    // container.
    const Ink shipped = InkOf(Made({'A'}, "font=" + Outline(1)), 'A');
    for (const Bytes& whole : wholes) {
        PutFile("whole.ttf", whole);
        EXPECT_EQ(RunEntry(GeneratorMain, {"--wrap", "whole.ttf", "WHOLE.OLX"}).status, 0);
        EXPECT_EQ(InkOf(Made({'A'}, "font=WHOLE.OLX"), 'A'), shipped);
    }
}

// Byte edits of a font, each of which FreeType would read without a word.
using Damage = void (*)(Bytes&);

void FillTable(Bytes& font, std::string_view tag, uint8_t value) {
    const TablePlace place = PlaceOf(font, tag);
    std::fill_n(font.begin() + place.offset, place.length, value);
}

// The groups of the first map of cmap of format 12, each of 12 bytes: first and last code and first glyph.
size_t GroupsAt(ByteView font) {
    // The groups begin 16 bytes into a map of format 12, and their count is the 4 bytes just
    // before them. Callers read its low half at 2 bytes before the result.
    const size_t cmap = PlaceOf(font, "cmap").offset;
    for (size_t record = 0; record < Word16(font, cmap + 2); ++record)
        if (const size_t map = cmap + Word16(font, cmap + 4 + 8 * record + 6); Word16(font, map) == 12)
            return map + 16;
    ADD_FAILURE() << "no groups";
    return 0;
}

// The program of prep, in as many bytes of instructions as it has.
void PutPrep(Bytes& font, const Bytes& instructions) {
    std::ranges::copy(instructions, font.begin() + PlaceOf(font, "prep").offset);
    PutWord32(font, TableRecord(font, "prep") + 12, instructions.size());
}

// Units to the em are the 16-bit word at byte 18 of head.
void PutUnitsPerEm(Bytes& font, uint16_t units) { PutWord16(font, PlaceOf(font, "head").offset + 18, units); }

// The bytes after the first ones go to the next glyph.
void CutCharstringOfA(Bytes& font, size_t length) {
    // The list stores no lengths, so moving the start of the glyph after 'A' is what shortens 'A'.
    // A length of 0 makes both starts equal and leaves 'A' empty.
    const CffIndex charStrings = CharStrings(font);
    const size_t a = GlyphOf(font, 'A');
    charStrings.SetOffset(font, a + 1, charStrings.Offset(font, a) + length);
}

// Each case damages a copy of a sound font and tries it twice. First --wrap must refuse it, then
// the same bytes are put into an outline file directly, which leaves out the check at wrapping,
// and a job must refuse them too. The old BAD.OLX and OUT must both survive. The reason is
// compared word for word, which shows that the intended check caught the damage and not a later
// one.
TEST_F(Rgx, ADamagedFontIsRefusedWhenWrappedAndInAJobAndTheOldOutputStays) {
    // Facts about outline 1 that the messages repeat. With 672 full metrics of 4 bytes and a last
    // glyph that has 2 bytes, its hmtx needs 672 * 4 + 2 = 2690 bytes.
    constexpr int GLYPHS = 673, GLYPH_TABLE = 126168;
    const Bytes trueType = FontOfOutline(1), cff = FileBytes("/usr/share/fonts/truetype/inconsolata/Inconsolata.otf"),
                grouped = FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // A font's programs are run only when it is wrapped; a job then fails on its first character.
    const std::string programsFail = "glyph 3 (U+0020): it cannot be drawn hinted: the font's programs fail",
                      firstFails = "RGX: Character 65 of 'WRAPPED' is damaged or too large.\n";
    // An empty jobReason means that the job gives the same reason as --wrap. cff and groups choose
    // the font to damage; with neither set it is the TrueType font of outline 1.
    const struct {
        const char* name;
        bool cff;
        Damage damage;
        std::string reason;
        // What a job says, when it is not the same.
        std::string jobReason = "";
        // Of DejaVu Sans, whose maps include one of groups.
        bool groups = false;
    } cases[] = {
        {"loca of zeros", false, [](Bytes& font) { FillTable(font, "loca", 0); },
         Format("loca ends the glyphs at byte 0, and glyf holds %d", GLYPH_TABLE)},
        {"glyf of zeros", false, [](Bytes& font) { FillTable(font, "glyf", 0); },
         "glyph 0: its 88 bytes hold no contour"},
        {"glyf of no bytes", false, [](Bytes& font) { PutWord32(font, TableRecord(font, "glyf") + 12, 0); },
         Format("loca ends the glyphs at byte %d, and glyf holds 0", GLYPH_TABLE)},
        {"loca out of order", false,
         [](Bytes& font) {
             // Entries of loca are halves of offsets, so B now begins 2 bytes before A does.
             const size_t loca = PlaceOf(font, "loca").offset, b = GlyphOf(font, 'B');
             PutWord16(font, loca + 2 * b, Word16(font, loca + 2 * b - 2) - 1);
         },
         "glyph 37 (U+0042): loca puts it before the glyph ahead of it"},
        {"fewer glyphs in maxp", false, [](Bytes& font) { PutWord16(font, PlaceOf(font, "maxp").offset + 4, 40); },
         "hhea gives 672 horizontal metrics for 40 glyphs"},
        {"fewer glyphs in maxp and hhea", false,
         [](Bytes& font) {
             // hhea is lowered along with maxp, since otherwise the count of metrics would be
             // refused first. The end of the glyphs is then read from entry 40 of loca, far before
             // the end of glyf.
             PutWord16(font, PlaceOf(font, "maxp").offset + 4, 40);
             PutWord16(font, PlaceOf(font, "hhea").offset + 34, 40);
         },
         Format("loca ends the glyphs at byte %d, and glyf holds %d",
                2 * Word16(trueType, PlaceOf(trueType, "loca").offset + 2 * 40), GLYPH_TABLE)},
        {"no horizontal metrics", false, [](Bytes& font) { PutWord16(font, PlaceOf(font, "hhea").offset + 34, 0); },
         Format("hhea gives 0 horizontal metrics for %d glyphs", GLYPHS)},
        {"more metrics than glyphs", false,
         [](Bytes& font) { PutWord16(font, PlaceOf(font, "hhea").offset + 34, GLYPHS + 1); },
         Format("hhea gives %d horizontal metrics for %d glyphs", GLYPHS + 1, GLYPHS)},
        {"hmtx of 4 bytes", false, [](Bytes& font) { PutWord32(font, TableRecord(font, "hmtx") + 12, 4); },
         Format("hmtx holds 4 bytes, and the metrics of %d glyphs take 2690", GLYPHS)},
        {"shift past the glyphs", false,
         [](Bytes& font) {
             // The whole segment moves by 1000 glyphs. Its first code is the space, glyph 3, and
             // so the message speaks of U+0020 and glyph 1003 although the segment was found by
             // 'A'.
             const size_t shift = SegmentOf(font, 'A').shiftAt;
             PutWord16(font, shift, Word16(font, shift) + 1000);
         },
         Format("cmap gives U+0020 glyph 1003, and maxp gives %d glyphs", GLYPHS)},
        {"contour count of A -1", false,
         [](Bytes& font) { PutWord16(font, GlyphAt(font, GlyphOf(font, 'A')), 0xFFFF); },
         "glyph 36 (U+0041): its outline spans 54 x 130 units, and its header gives 1444 x 1352"},
        {"charstring of A in 3 bytes", true, [](Bytes& font) { CutCharstringOfA(font, 3); },
         "glyph 65 (U+0041): its charstring breaks off"},
        {"charstring of A empty", true, [](Bytes& font) { CutCharstringOfA(font, 0); },
         "glyph 65 (U+0041): its charstring breaks off"},
        {"CFF ends inside B", true,
         [](Bytes& font) {
             // The table's length is cut to end 5 bytes into the charstring of B. The bytes stay
             // in the file, so the directory alone tells that they are no longer part of CFF.
             const size_t b = CharStrings(font).Item(font, GlyphOf(font, 'B'));
             PutWord32(font, TableRecord(font, "CFF ") + 12, b + 5 - PlaceOf(font, "CFF ").offset);
         },
         "the charstrings of CFF run past its end"},
        {"two charstrings", true, [](Bytes& font) { PutWord16(font, CharStrings(font).at, 2); },
         "CFF holds 2 charstrings, and maxp gives 359 glyphs"},
        {"charstring of 1 a byte late", true,
         [](Bytes& font) {
             // The charstring of '1' loses its first byte to the glyph ahead of it. That one
             // already has its end, so the damage shows at glyph 49.
             const CffIndex charStrings = CharStrings(font);
             const size_t one = GlyphOf(font, '1');
             charStrings.SetOffset(font, one, charStrings.Offset(font, one) + 1);
         },
         "glyph 49 (U+0031): it cannot be read"},
        {"loca of zeros but the last", false,
         [](Bytes& font) {
             // Leaving the last 2-byte entry as it is keeps the total right, so the check of where
             // the glyphs end passes. Glyphs 0 to 671 are then empty, and the last one gets the
             // whole of glyf.
             const TablePlace loca = PlaceOf(font, "loca");
             std::fill_n(font.begin() + loca.offset, loca.length - 2, 0);
         },
         Format("glyph 672: its description takes at most 102 of the %d bytes that loca gives it", GLYPH_TABLE)},
        {"4 bytes of B given to A", false,
         [](Bytes& font) {
             // Adding 2 to a halved offset moves the start of B by 4 bytes. A then has 316 bytes
             // instead of 312, while its description takes 311. One byte left over is padding, as
             // in the sound font; five are not.
             const size_t b = PlaceOf(font, "loca").offset + 2 * GlyphOf(font, 'B');
             PutWord16(font, b, Word16(font, b) + 2);
         },
         "glyph 36 (U+0041): its description takes 311 of the 316 bytes that loca gives it"},
        {"A cut 2 bytes short", false,
         [](Bytes& font) {
             // A keeps 310 of the 311 bytes that its description takes.
             const size_t b = PlaceOf(font, "loca").offset + 2 * GlyphOf(font, 'B');
             PutWord16(font, b, Word16(font, b) - 1);
         },
         "glyph 36 (U+0041): it cannot be read"},
        {.name = "groups of codes reversed",
         .cff = false,
         .damage =
             [](Bytes& font) {
                 // Swaps the groups pairwise from both ends, 12 bytes at a time. Each group stays
                 // whole and just their order is wrong; a middle group of an odd count stays in
                 // place.
                 const size_t groups = GroupsAt(font), count = Word16(font, groups - 2);
                 for (size_t group = 0; group < count / 2; ++group)
                     std::swap_ranges(font.begin() + groups + 12 * group, font.begin() + groups + 12 * group + 12,
                                      font.begin() + groups + 12 * (count - 1 - group));
             },
         .reason = "cmap's groups are out of order",
         .groups = true},
        {.name = "groups of codes that overlap",
         .cff = false,
         .damage = [](Bytes& font) { PutWord32(font, GroupsAt(font) + 4, Word16(font, GroupsAt(font) + 12 + 2)); },
         .reason = "cmap's groups are out of order",
         .groups = true},
        {"a Unicode map of a format that FreeType lacks", false,
         [](Bytes& font) {
             // The second record's map is changed to format 7, and the first record, for platform
             // 0, is pointed at it. The map for platform 3 is left alone, so a reader content with
             // any usable map would see nothing wrong.
             const size_t cmap = PlaceOf(font, "cmap").offset, macintosh = Word16(font, cmap + 4 + 8 + 6);
             PutWord16(font, cmap + macintosh, 7);
             PutWord32(font, cmap + 4 + 4, macintosh);
         },
         "its map of cmap for platform 0, encoding 3 cannot be read as format 7"},
        {"one map listed twice", false,
         [](Bytes& font) { PutWord32(font, PlaceOf(font, "cmap").offset + 4, 3 << 16 | 1); },  // the first, as the last
         "cmap lists its map for platform 3, encoding 1 and language 0 twice"},
        {"one map listed 65535 times", false,
         [](Bytes& font) {
             // Builds a new cmap with the largest count that its 16-bit field can hold. All
             // records name the same platform and encoding and share one copy of the font's first
             // map, which follows them at 4 + 8 * 65535 = 524284.
             const size_t cmap = PlaceOf(font, "cmap").offset, map = cmap + Word16(font, cmap + 4 + 6);
             Bytes maps;
             ByteWriter writer(maps, ByteOrder::Big);
             writer.U16(0);
             writer.U16(0xFFFF);
             for (int record = 0; record < 0xFFFF; ++record) {
                 writer.U16(3);
                 writer.U16(1);
                 writer.U32(4 + 8 * 0xFFFF);
             }
             writer.Put(ByteView(font).subspan(map, Word16(font, map + 2)));
             // The new table goes at the end of the file. Its offset is the font's size before the
             // insertion, so the directory has to be changed first.
             PutWord32(font, TableRecord(font, "cmap") + 8, font.size());
             PutWord32(font, TableRecord(font, "cmap") + 12, maps.size());
             font.insert(font.end(), maps.begin(), maps.end());
         },
         "cmap lists its map for platform 3, encoding 1 and language 0 twice"},
        {"prep that loops", false,
         [](Bytes& font) {
             // The push takes bytes 0 to 2 and the jump is at byte 3. A jump counts from its own
             // place, so -3 leads back to byte 0 and the program has no end.
             PutPrep(font, {0xB8, 0xFF, 0xFD, 0x1C});
         },
         programsFail, firstFails},  // PUSHW -3, JMPR
        {"prep that reads past its end", false,
         [](Bytes& font) {
             // The push wants a word of two bytes and the program ends after one.
             PutPrep(font, {0xB8, 0xFF});
         },
         programsFail, firstFails},
        {"fpgm reversed", false,
         [](Bytes& font) {
             // The program keeps its length and its bytes but no longer makes sense as
             // instructions.
             const TablePlace fpgm = PlaceOf(font, "fpgm");
             std::reverse(font.begin() + fpgm.offset, font.begin() + fpgm.End());
         },
         programsFail, firstFails},
        {"a stack of 0", false, [](Bytes& font) { PutWord16(font, PlaceOf(font, "maxp").offset + 24, 0); },
         programsFail, firstFails},
        {"maxp of version 0.5", false, [](Bytes& font) { PutWord32(font, PlaceOf(font, "maxp").offset, 0x5000); },
         programsFail, firstFails},
        {"0 units to the em", false, [](Bytes& font) { PutUnitsPerEm(font, 0); }, "head gives 0 units to the em"},
        {"1 unit to the em", false, [](Bytes& font) { PutUnitsPerEm(font, 1); }, "head gives 1 units to the em"},
        {"15 units to the em", false, [](Bytes& font) { PutUnitsPerEm(font, 15); }, "head gives 15 units to the em"},
        {"16385 units to the em", false, [](Bytes& font) { PutUnitsPerEm(font, 16385); },
         "head gives 16385 units to the em"},
        {"65535 units to the em", false, [](Bytes& font) { PutUnitsPerEm(font, 65535); },
         "head gives 65535 units to the em"},
        {"CFF of version 2", true, [](Bytes& font) { font[PlaceOf(font, "CFF ").offset] = 2; },
         "the header of CFF gives version 2, 4 bytes and offsets of 4"},
        {"CFF with a header of 0 bytes", true, [](Bytes& font) { font[PlaceOf(font, "CFF ").offset + 2] = 0; },
         "the header of CFF gives version 1, 0 bytes and offsets of 4"},
        {"CFF with offsets of 5 bytes", true, [](Bytes& font) { font[PlaceOf(font, "CFF ").offset + 3] = 5; },
         "the header of CFF gives version 1, 4 bytes and offsets of 5"},
        {"charset of format 3", true, [](Bytes& font) { font[TopOperandAt(font, 15)] = 3; },
         "the charset of CFF has format 3"},
        {"global subroutines past the end", true,
         [](Bytes& font) {
             // The lists of names, top dictionaries, strings and global subroutines follow one
             // another, so each is found from the end of the one before. A count of 65535 makes
             // the offsets of the last list alone longer than the table.
             const size_t cff = PlaceOf(font, "CFF ").offset;
             const CffIndex names = IndexAt(font, cff + font[cff + 2]), tops = IndexAt(font, names.End(font)),
                            strings = IndexAt(font, tops.End(font));
             PutWord16(font, strings.End(font), 0xFFFF);
         },
         "the head of CFF runs past its end"},
    };
    // Old outputs for the refused runs to leave untouched; they are compared after each case.
    PutFile("OUT", "old font");
    PutFile("BAD.OLX", "old outline");
    for (const auto& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        Bytes font = c.cff ? cff : c.groups ? grouped : trueType;
        c.damage(font);
        PutFile("bad.ttf", font);
        EXPECT_THAT(RunEntry(GeneratorMain, {"--wrap", "bad.ttf", "BAD.OLX"}),
                    testing::FieldsAre(1, "", HasSubstr("RGX: 'bad.ttf' is damaged: " + c.reason + ".\n")))
            << c.name;
        EXPECT_EQ(FileText("BAD.OLX"), "old outline");
        PutFile("WRAPPED", OutlineFileBytes({"Wrapped", font}));
        const std::string jobReason =
            c.jobReason.empty() ? "RGX: 'WRAPPED' is damaged: " + c.reason + ".\n" : c.jobReason;
        // 'A', 'B' and '1' are the characters whose glyphs the cases damage.
        EXPECT_THAT(Run({'A', 'B', '1'}, "font=WRAPPED"), testing::FieldsAre(1, "", HasSubstr(jobReason))) << c.name;
        EXPECT_EQ(FileText("OUT"), "old font");
    }
    // Intact, both make their characters.
    for (const ByteView font : {ByteView(trueType), ByteView(cff)}) {
        // Without this a fixture that refused all fonts would pass the cases above. In an em of
        // 100 dots a capital must be over 60 rows high.
        PutFile("WRAPPED", OutlineFileBytes({"Wrapped", font}));
        EXPECT_THAT(InkBox(Made({'A'}, "font=WRAPPED")).Height(), testing::Gt(60));
    }
}

// The counterpart of the test above: a font with faults in tables that play no part must wrap, and
// the bitmap font must be the same to the byte, kerning included.
TEST_F(Rgx, DamageToTablesThatNothingReadsChangesNothing) {
    const Bytes intact = FontOfOutline(1);
    const std::string keys = "kerning=1\nfont=WRAPPED";
    const CharSetFile ids = CharSetOfMap(ParseMapFile(FileText(Format("%s/US.QMF", KV_DATA_DIR))));
    PutFile("face.ttf", intact);
    ASSERT_EQ(RunEntry(GeneratorMain, {"--wrap", "face.ttf", "WRAPPED"}).status, 0);
    Made(ids, keys);
    const Bytes made = FileBytes("OUT");
    // Two cases lengthen or cut the end of the file and count on the time stamp being there. With
    // another table last they would damage something that is read.
    ASSERT_EQ(PlaceOf(intact, "FFTM").End(), intact.size());
    const struct {
        const char* name;
        Damage damage;
    } cases[] = {
        {"time stamp 3 bytes longer than the file",
         [](Bytes& font) { PutWord32(font, TableRecord(font, "FFTM") + 12, PlaceOf(font, "FFTM").length + 3); }},
        {"time stamp beyond the file", [](Bytes& font) { PutWord32(font, TableRecord(font, "FFTM") + 8, 1 << 30); }},
        {"time stamp cut short", [](Bytes& font) { font.pop_back(); }},
        {"substitutions garbled", [](Bytes& font) { FillTable(font, "GSUB", 0xFF); }},
        {"glyph classes past the file", [](Bytes& font) { PutWord32(font, TableRecord(font, "GDEF") + 12, 1 << 30); }},
        {"the Macintosh's map garbled",
         [](Bytes& font) {
             const size_t cmap = PlaceOf(font, "cmap").offset;
             // Inside the lambda ASSERT_EQ leaves just the lambda, but the test is still marked as
             // failed.
             ASSERT_EQ(Word16(font, cmap + 4 + 8), 1u);  // the second map
             const size_t map = cmap + Word16(font, cmap + 4 + 8 + 6);
             // The count at byte 8 and the header before it stay right. The glyph numbers, 2 bytes
             // each from byte 10 on, all become 65535, which is beyond the font's glyphs.
             std::fill_n(font.begin() + map + 10, 2 * Word16(font, map + 8), 0xFF);
         }},
    };
    for (const auto& c : cases) {
        Bytes font = intact;
        c.damage(font);
        PutFile("face.ttf", font);
        EXPECT_EQ(RunEntry(GeneratorMain, {"--wrap", "face.ttf", "WRAPPED"}).status, 0) << c.name;
        Made(ids, keys);
        // Compared inside EXPECT_TRUE, so that a failure does not print two whole files.
        EXPECT_TRUE(FileBytes("OUT") == made) << c.name;
    }
}

// Takes the sanitizer's verdict as the measure: what it passes must wrap and draw without a
// message. A character that a font lacks is no failure, since it gets an empty glyph.
TEST_F(Rgx, EveryInstalledFontThatTheSanitizerPassesWrapsAndMakesCharacters) {
    std::vector<std::string> fonts, refused;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts"))
        if (const std::string type = entry.path().extension(); type == ".ttf" || type == ".otf" || type == ".ttc")
            fonts.push_back(entry.path());
    // Directories are listed in no fixed order; sorting gives the same order on each run.
    std::ranges::sort(fonts);
    for (const std::string& font : fonts) {
        // Fonts that the sanitizer refuses are skipped but remembered. The checks after the loop
        // make sure that the fonts of both outline kinds were there and not skipped, since
        // otherwise the loop could pass having tried nothing.
        if (RunCommand({"ots-sanitize", font}).status != 0) {
            refused.push_back(font);
            continue;
        }
        EXPECT_THAT(RunEntry(GeneratorMain, {"--wrap", font, "FACE.OLX"}), testing::FieldsAre(0, "", "")) << font;
        EXPECT_THAT(Run({'A', 'g', '0', ' '}, "font=FACE.OLX"), testing::FieldsAre(0, "", "")) << font;
    }
    // Both kinds of outline are among those looked at.
    EXPECT_THAT(fonts, testing::IsSupersetOf({HasSubstr("LiberationSerif-Regular.ttf"), HasSubstr("Inconsolata.otf")}));
    EXPECT_THAT(refused,
                testing::Not(testing::Contains(testing::AnyOf(HasSubstr("Liberation"), HasSubstr("Inconsolata")))));
}

TEST_F(Rgx, NamesADiskWithoutRoomForWhatItWrites) {
    PutFile("face.ttf", FontOfOutline(1));
    // A disk of 64k has too little room for the font. With a single inode the root folder takes
    // it, so no file can be made although there is room. The plain 1m disk shows that the mount
    // itself does not hinder the writing.
    const struct {
        const char *disk, *err;
    } cases[] = {
        {"size=64k", "RGX: Unable to write 'full\\FACE.OLX': the disk is full.\n"},
        {"size=1m,nr_inodes=1", "RGX: Unable to write 'full\\FACE.OLX': the disk can hold no more files.\n"},
        {"size=1m", ""},
    };
    for (const auto& c : cases) {
        // unshare gives the shell its own user and mount namespaces, in which it may mount without
        // being root. The mount goes away with the command, so each case starts with an empty
        // folder. exec puts RGX in the shell's place and makes its status the command's.
        const Outcome run = RunCommand(
            {"unshare", "-rm", "sh", "-c",
             Format("mkdir -p full && mount -t tmpfs -o %s none full && exec RGX --wrap face.ttf full/FACE.OLX",
                    c.disk)});
        // A non-empty message goes with status 1 and an empty one with 0.
        EXPECT_EQ(run.status, *c.err ? 1 : 0) << c.disk;
        EXPECT_EQ(run.err, c.err) << c.disk;
    }
    // A folder that is not there is no full disk.
    EXPECT_THAT(RunEntry(GeneratorMain, {"--wrap", "face.ttf", "none/FACE.OLX"}),
                testing::FieldsAre(1, "", "RGX: Unable to write 'none\\FACE.OLX'.\n"));
}

// The description is not given on the command line but comes from the font's own name. An outline
// file is no font, so wrapping it a second time fails and leaves no TWICE.OLX.
TEST_F(Rgx, WrapsFontsAndNothingElse) {
    const Bytes shipped = FileBytes(Outline(4));
    PutFile("face.ttf", ParseOutlineFile(shipped)->font);
    EXPECT_EQ(RunEntry(GeneratorMain, {"--wrap", "face.ttf", "MINE0100.OLX"}).status, 0);
    EXPECT_EQ(ReadOutlineDescription("MINE0100.OLX"), "Liberation Serif Bold Italic");
    EXPECT_EQ(RunEntry(GeneratorMain, {"--wrap", "MINE0100.OLX", "TWICE.OLX"}).status, 1);
    EXPECT_THAT(RunEntry(GeneratorMain, {}), testing::FieldsAre(1, "", HasSubstr("Usage")));
    EXPECT_THAT(FolderContents(), ElementsAre("MINE0100.OLX", "face.ttf"));
}

// An OpenType font of these tables, in this order.
Bytes SfntOf(const std::vector<std::pair<std::string, Bytes>>& tables) {
    Bytes font;
    ByteWriter writer(font, ByteOrder::Big);
    writer.Put("OTTO");
    writer.U16(tables.size());
    writer.Fill(6);
    // The first table begins after the 12-byte header and the 16-byte records: with 6 tables, at
    // byte 108. Offsets then grow by the bare sizes, without padding, in the order in which the
    // last loop writes the tables.
    size_t offset = 12 + 16 * tables.size();
    for (const auto& [tag, table] : tables) {
        writer.Put(tag);
        // The checksum is left at 0.
        writer.U32(0);
        writer.U32(offset);
        writer.U32(table.size());
        offset += table.size();
    }
    for (const auto& [tag, table] : tables)
        writer.Put(table);
    return font;
}

// A counted list of runs in a CFF table, with offsets of this many bytes.
Bytes CffIndexOf(const std::vector<Bytes>& items, int offsetBytes = 1) {
    Bytes index;
    ByteWriter writer(index, ByteOrder::Big);
    writer.U16(items.size());
    // An empty list is its count alone, with neither offset size nor offsets.
    if (items.empty())
        return index;
    writer.U8(offsetBytes);
    // Writes the offset high byte first; the shift is by 8 * byte, as the product binds tighter.
    const auto put = [&](size_t offset) {
        for (int byte = offsetBytes; byte-- > 0;)
            writer.U8(offset >> 8 * byte);
    };
    // Offsets start at 1 and there is one more than there are items. Items of 2 and 3 bytes give
    // 1, 3 and 6.
    size_t offset = 1;
    put(offset);
    for (const Bytes& item : items)
        put(offset += item.size());
    for (const Bytes& item : items)
        writer.Put(item);
    return index;
}

// A font of CFF outlines with one local and one global subroutine. Its widths are 0 and its map is empty.
Bytes CffFont(const std::vector<Bytes>& charStrings, int offsetBytes, const Bytes& local, const Bytes& global) {
    // In five bytes, so that the dictionaries' sizes are known before their operands.
    const auto operand = [](Bytes& dict, int32_t value) {
        // 29 leads a number of four bytes, high byte first.
        dict.push_back(29);
        for (int byte = 4; byte-- > 0;)
            dict.push_back(value >> 8 * byte);
    };
    constexpr int CHAR_STRINGS = 17, PRIVATE = 18, SUBROUTINES = 19;
    // The top dictionary has three operands of 5 bytes and two operators of 1 byte, 17 in all.
    constexpr size_t HEADER = 4, TOP_DICT = 17;
    const Bytes names = CffIndexOf({Bytes{'F'}}), strings = CffIndexOf({}), globals = CffIndexOf({global});
    Bytes privateDict;
    // The subroutines' offset counts from the start of this dictionary, which is one operand and
    // one operator long: 5 + 1 = 6.
    operand(privateDict, 6);  // the subroutines follow the dictionary
    privateDict.push_back(SUBROUTINES);
    const Bytes locals = CffIndexOf({local});
    // The top dictionary has to hold offsets that depend on its own size. A blank one of the same
    // 17 bytes stands in for it in the sum, which works because the operands have a fixed length.
    const size_t privateAt =
                     HEADER + names.size() + CffIndexOf({Bytes(TOP_DICT)}).size() + strings.size() + globals.size(),
                 charStringsAt = privateAt + privateDict.size() + locals.size();
    Bytes top;
    operand(top, charStringsAt);
    top.push_back(CHAR_STRINGS);
    operand(top, privateDict.size());
    operand(top, privateAt);
    top.push_back(PRIVATE);
    // Version 1.0, a header of 4 bytes and an offset size of 1. The parts after it must come in
    // the order in which the sum above counted them.
    Bytes cff = {1, 0, HEADER, 1};
    for (const Bytes& part :
         {names, CffIndexOf({top}), strings, globals, privateDict, locals, CffIndexOf(charStrings, offsetBytes)})
        cff.insert(cff.end(), part.begin(), part.end());
    // One byte holds the count, so at most 255 charstrings can be given. maxp is version 0.5, the
    // short form of fonts with CFF outlines, and both it and hhea take the count in the low byte
    // of a word.
    const uint8_t glyphs = charStrings.size();
    Bytes head(54), hhea(36), maxp = {0, 0, 0x50, 0, 0, glyphs};
    head[18] = 1000 >> 8;  // units to the em
    head[19] = 1000 & 0xFF;
    hhea[35] = glyphs;
    return SfntOf({{"CFF ", cff},
                   {"cmap", Bytes(4)},
                   {"head", head},
                   {"hhea", hhea},
                   {"hmtx", Bytes(4 * glyphs)},
                   {"maxp", maxp}});
}

// The sound glyphs end in different ways: by an end of their own, after a local subroutine has
// returned, and inside a global subroutine that does not return. They are tried with each size
// that offsets can have.
TEST(FontTables, ACharstringIsFollowedThroughItsHintsAndSubroutinesToItsEnd) {
    // In charstrings a byte from 32 to 246 is a number 139 less; -107 calls the first subroutine.
    constexpr uint8_t HSTEMHM = 18, HINTMASK = 19, RMOVETO = 21, RLINETO = 5, CALLSUBR = 10, CALLGSUBR = 29,
                      RETURN = 11, ENDCHAR = 14, FIRST = 32, ZERO = 139, TEN = 149;
    // With so few subroutines 107 is added to the number before a call, so 32 means -107 and then
    // subroutine 0.
    const Bytes empty = {ENDCHAR},
                // Two stems take one byte of mask, which here looks like a return.
        hinted = {TEN, TEN, TEN, TEN, HSTEMHM, HINTMASK, RETURN, ZERO, ZERO, RMOVETO, FIRST, CALLSUBR, ENDCHAR},
                endsInGlobal = {ZERO, ZERO, RMOVETO, FIRST, CALLGSUBR}, local = {TEN, ZERO, RLINETO, RETURN},
                global = {ZERO, TEN, RLINETO, ENDCHAR};
    for (const int offsetBytes : {1, 2, 3, 4})
        EXPECT_FALSE(TableDamage(CffFont({empty, hinted, endsInGlobal}, offsetBytes, local, global))) << offsetBytes;

    // Each broken charstring must be given up with the same words. FIRST + 1 asks for subroutine 1
    // where there is just number 0, and 28 wants two bytes after it but has one. The subroutine
    // that calls itself would be followed forever without a limit on depth or length.
    const struct {
        const char* name;
        Bytes broken, local = {TEN, ZERO, RLINETO, RETURN};
    } cases[] = {{"no end", {ZERO, ZERO, RMOVETO}},
                 {"nothing", {}},
                 {"a subroutine that is not there", {FIRST + 1, CALLSUBR, ENDCHAR}},
                 {"a number cut short", {ZERO, 28, 1}},
                 {"a subroutine without its return", {FIRST, CALLSUBR, ENDCHAR}, {TEN, ZERO, RLINETO}},
                 {"a subroutine that calls itself", {FIRST, CALLSUBR, ENDCHAR}, {FIRST, CALLSUBR, RETURN}}};
    for (const auto& c : cases) {
        // The broken charstring comes after two sound ones, so the damage must be laid to glyph 2.
        const auto damage = TableDamage(CffFont({empty, endsInGlobal, c.broken}, 2, c.local, global));
        ASSERT_TRUE(damage) << c.name;
        EXPECT_EQ(damage->what, "its charstring breaks off") << c.name;
        EXPECT_EQ(damage->glyph, 2) << c.name;
    }
}

TEST(FontTables, CharstringsThatCallSubroutinesOverAndOverAreRefused) {
    constexpr uint8_t RLINETO = 5, CALLSUBR = 10, RETURN = 11, ENDCHAR = 14, FIRST = 32, ZERO = 139, TEN = 149;
    const Bytes empty = {ENDCHAR}, global = {ZERO, TEN, RLINETO, ENDCHAR};
    Bytes local;
    // 33 lines of 3 bytes and the return make a subroutine of 100 bytes. Ten calls read 1000 bytes
    // and stay within the limit; 40 calls read 4000 and do not.
    for (int line = 0; line < 33; ++line)
        local.insert(local.end(), {TEN, ZERO, RLINETO});
    local.push_back(RETURN);
    // A font of about 250 bytes may read 8 times as many through its subroutines.
    for (const auto& [calls, refused] : {std::pair(10, false), {40, true}}) {
        Bytes calling;
        for (int call = 0; call < calls; ++call)
            calling.insert(calling.end(), {FIRST, CALLSUBR});
        calling.push_back(ENDCHAR);
        const auto damage = TableDamage(CffFont({empty, calling}, 2, local, global));
        EXPECT_EQ(damage.has_value(), refused) << calls;
        // When there is no damage, "none" takes its place, so one matcher serves both cases.
        EXPECT_THAT(damage.value_or(FontDamage{"none"}).what,
                    HasSubstr(refused ? "calls subroutines too often" : "none"))
            << calls;
    }
}

TEST(PairPositioning, AListedPairComesBeforeItsClasses) {
    // Words of 16 bits, with each offset counted from the start of its own structure. The lookup
    // begins at byte 28 and its subtables at 28 + 10 = 38 and 28 + 18 = 46. Their extensions lead
    // on to 38 + 16 = 54, the listed pairs, and 46 + 34 = 80, the classes. A changed or added word
    // moves all that follows it, and these offsets with it.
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
    // Each word is appended high byte first, and negative amounts go out as their low 16 bits.
    for (const auto& part : parts)
        for (const int word : part)
            ByteWriter(table, ByteOrder::Big).U16(word);
    const int glyphs[] = {10, 11, 20, 21};
    // Four rows of four, with the left glyph choosing the row. Glyph 10 with 20 is listed and gets
    // -50, not the -30 of its classes, and the placement of 99 is not taken for the advance. With
    // 21 it falls to class 1 and gets -30. Glyph 11 is in class 0 and gets 3 with both.
    EXPECT_THAT(PairAdjustments(table, glyphs), ElementsAre(0, 0, -50, -30, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0));
    // However short the table, the result must still have all 16 amounts, since at(15) throws on
    // fewer. The last pair, 21 with 21, has no kerning in the whole table either.
    for (size_t length = 0; length < table.size(); ++length)
        EXPECT_EQ(PairAdjustments(Bytes(table.begin(), table.begin() + length), glyphs).at(15), 0);
}

}  // namespace
