/*
 * Builds TIFF files with the toolkit's writer, by hand, or with the netpbm and libtiff programs,
 * and checks what the reader makes of them. PlainTiff appends rows to a finished header, while
 * PackedTiff has to pack its rows first, because the directory lists where the strips begin.
 * Decoded() asks TiffRowsIntact before it reads the rows and checks that the two agree.
 * WithEntry() swaps one directory entry to make a file unusual or unreadable. Tests that run other
 * programs do so inside a Sandbox, where files go by plain names such as a.tif.
 */
#include "fontfiles/formats/tiff.h"

#include <gmock/gmock.h>

#include "fontfiles/formats/byte_io.h"
#include "fontfiles/formats/dot_rows.h"
#include "tests/support/netpbm.h"
#include "tests/support/sandbox.h"
#include "tests/support/tiff_layout.h"

namespace {

constexpr Size SIZE{1101, 120};

Bytes PlainTiff(const DotRows& dots, std::string_view description = "",
                TiffFillOrder fillOrder = TiffFillOrder::HighBitFirst, const TiffResolution& resolution = {}) {
    Bytes file = TiffWriteHeader(dots.size, description, fillOrder, resolution), rows = dots.bytes;
    // The header just names the fill order; the rows have to be turned to match it.
    TiffTurnFillOrder(fillOrder, rows);
    ByteWriter(file).Put(rows);
    return file;
}

Bytes PackedTiff(const DotRows& dots, int rowsPerStrip, std::string_view description = "-3 0 40") {
    // The header is written with directory offset 0 to hold its place, so that the strip offsets
    // taken below already count its bytes. It is overwritten once the end of the strips, and with
    // it the directory's offset, is known.
    Bytes file = TiffBegin(0);
    TiffStrips strips;
    strips.rowsPerStrip = rowsPerStrip;
    for (int y = 0; y < dots.size.height; ++y) {
        if (y % rowsPerStrip == 0)
            strips.offsets.push_back(file.size());
        PackBitsRow(dots.Row(y), file);
    }
    strips.end = file.size();
    std::ranges::copy(TiffBegin(TiffDirectoryOffset(strips)), file.begin());
    ByteWriter(file).Put(TiffWriteIfd(dots.size, description, strips));
    return file;
}

std::optional<DotRows> RowsOf(TiffInfo& info) {
    if (info.status != TiffStatus::Readable)
        return std::nullopt;
    DotRows dots{info.size};
    for (int y = 0; y < info.size.height; ++y) {
        if (!TiffReadRow(info, y, dots.Row(y)))
            return std::nullopt;
        // Copying a row onto itself can change nothing but the bits after its last dot. Clearing
        // them lets the rows be compared byte for byte with the expected ones.
        CopyDots(dots.Row(y), 0, info.size.width, dots.Row(y));
    }
    return dots;
}

// Every row, or none when one cannot be read; what TiffRowsIntact says of the file beforehand must agree.
std::optional<DotRows> Decoded(ByteView file) {
    TiffInfo info = TiffOpen(file);
    // Has to be asked before RowsOf, so that its answer does not depend on rows already read. It
    // is asked of files that did not open as well, and must then say no.
    const bool intact = TiffRowsIntact(info);
    std::optional<DotRows> dots = RowsOf(info);
    EXPECT_EQ(intact, dots.has_value()) << "intact";
    return dots;
}

// The plain layout with one of its entries, counted from 0, replaced: 255 256 257 259 262 270 273 278 279 282 283 284
// 296.
Bytes WithEntry(Bytes file, int index, int tag, int type, uint32_t count, uint32_t value) {
    Bytes entry;
    ByteWriter out(entry);
    out.U16(tag);
    out.U16(type);
    out.U32(count);
    out.U32(value);
    std::ranges::copy(entry, file.begin() + 10 + 12 * index);
    return file;
}

// The layouts written before the directories were sorted and completed, as files of that time hold them: the plain one
// without Compression, RowsPerStrip, StripByteCounts and ResolutionUnit, the packed one without ResolutionUnit.
Bytes OldLayout(const uint32_t (&entries)[][4], size_t count, uint32_t directory, std::string_view description) {
    Bytes file;
    ByteWriter out(file);
    out.U16(0x4949);
    out.U16(42);
    out.U32(directory);
    // The gap between header and directory is filled with zeros. For the plain layout there is
    // none; for the packed one OldPackedTiff copies the strips into it.
    file.resize(directory);
    out.U16(count);
    for (size_t at = 0; at < count; ++at)
        for (const uint32_t word : {entries[at][0] | entries[at][1] << 16, entries[at][2], entries[at][3]})
            out.U32(word);
    // The 0 says that no further directory follows, and 300 / 1 is the resolution that both
    // resolution entries point to.
    for (const int word : {0, 300, 1})
        out.U32(word);
    out.Put(std::string(description) + '\0');
    return file;
}

Bytes OldPlainTiff(const DotRows& dots, std::string_view description) {
    const uint32_t length = description.size() + 1, width = dots.size.width, height = dots.size.height;
    uint32_t value = 130;
    // A value of up to four bytes is held in the entry itself, where an offset would otherwise
    // stand. "abc" with its closing zero fits and reads as 0x636261, with the first letter in the
    // lowest byte. The text is also written after the directory, so the rows start at 130 + length
    // either way.
    if (length <= 4) {
        value = 0;
        for (size_t at = 0; at < description.size(); ++at)
            value |= uint32_t{uint8_t(description[at])} << 8 * at;
    }
    // The nine entries end at 8 + 2 + 9 * 12 = 118 and the link to a next directory at 122. The
    // resolution lies there, and the description follows at 130.
    const uint32_t entries[][4] = {
        {255, 3, 1, 1},   {256, 3, 1, width}, {257, 3, 1, height},       {262, 3, 1, 0},         {284, 3, 1, 1},
        {282, 5, 1, 122}, {283, 5, 1, 122},   {273, 4, 1, 130 + length}, {270, 2, length, value}};
    Bytes file = OldLayout(entries, 9, 8, description);
    ByteWriter(file).Put(dots.bytes);
    return file;
}

// In strips of two rows, the directory after them.
Bytes OldPackedTiff(const DotRows& dots, std::string_view description) {
    Bytes file(8);
    std::vector<uint32_t> offsets, counts;
    for (int y = 0; y < dots.size.height; ++y) {
        if (y % 2 == 0)
            offsets.push_back(file.size());
        PackBitsRow(dots.Row(y), file);
    }
    const uint32_t end = file.size(), length = description.size() + 1, strips = offsets.size();
    // A strip ends where the next one begins, and the last one at the directory.
    for (size_t at = 0; at < strips; ++at)
        counts.push_back((at + 1 < strips ? offsets[at + 1] : end) - offsets[at]);
    // The annex starts after the entry count, 12 entries and the link. It holds the resolution in
    // 8 bytes, then the description, the strip offsets and the strip byte counts, in the order the
    // offsets below assume.
    const uint32_t width = dots.size.width, height = dots.size.height, annex = end + 2 + 12 * 12 + 4;
    const uint32_t entries[][4] = {{255, 3, 1, 1},
                                   {256, 3, 1, width},
                                   {257, 3, 1, height},
                                   {262, 3, 1, 0},
                                   {284, 3, 1, 1},
                                   {282, 5, 1, annex},
                                   {283, 5, 1, annex},
                                   {278, 4, 1, 2},
                                   {259, 3, 1, 32773},
                                   {273, 4, strips, annex + 8 + length},
                                   {270, 2, length, annex + 8},
                                   {279, 4, strips, annex + 8 + length + 4 * strips}};
    Bytes directory = OldLayout(entries, 12, end, description);
    // Fills the gap with the packed strips but leaves the first 8 bytes, which OldLayout has
    // already written with the directory's offset.
    std::ranges::copy(ByteView(file).subspan(8), directory.begin() + 8);
    ByteWriter out(directory);
    for (const uint32_t offset : offsets)
        out.U32(offset);
    for (const uint32_t count : counts)
        out.U32(count);
    return directory;
}

}  // namespace

// A run of n is stored as 257 - n before its byte, a stretch of n literals as n - 1 before them.
// Three zeros thus become 0xFE 0. Neither goes beyond 128 bytes: 300 equal bytes split into 128,
// 128 and 44 (0xD5), and the one left over from 129 becomes a literal.
TEST(PackBits, PacksLiteralsAndRuns) {
    const struct {
        Bytes row, packed;
    } cases[] = {
        {{0, 0, 0, 1, 2, 3, 3, 3, 3, 4}, {0xFE, 0, 1, 1, 2, 0xFD, 3, 0, 4}},
        {Bytes(300, 7), {0x81, 7, 0x81, 7, 0xD5, 7}},
        {Bytes(129, 7), {0x81, 7, 0, 7}},
    };
    for (const auto& c : cases) {
        Bytes packed;
        PackBitsRow(c.row, packed);
        EXPECT_EQ(packed, c.packed);
    }
}

TEST(PackBits, RunsGoOnIntoTheNextRow) {
    // 0x80 does nothing and is skipped. The run of three nines gives the first row and half of the
    // second, and the three literals fill the rest. The closing 5 promises six literals but one is
    // there, so the fourth read fails.
    const Bytes packed{0x80, 0xFE, 9, 2, 1, 2, 3, 5, 4};
    PackBitsReader reader(packed);
    for (const Bytes& expected : {Bytes{9, 9}, Bytes{9, 1}, Bytes{2, 3}}) {
        Bytes row(2);
        EXPECT_TRUE(reader.Read(row));
        EXPECT_EQ(row, expected);
    }
    Bytes cut(2);
    EXPECT_FALSE(reader.Read(cut));
}

// The 13 entries end at 166, and the link to a next directory takes the offset to 170, where the
// resolution lies; the description follows at 178. "abc" fits into its entry with its closing
// zero, "abcd" does not and is found at 178. Rows of 17 dots take 3 bytes, so the strip has 15.
TEST(Tiff, PlainHeaderHasItsFixedLayout) {
    const struct {
        std::string description;
        uint32_t entryValue;
    } cases[] = {{"", 0}, {"abc", 0x636261}, {"abcd", 178}, {"2 3 200", 178}};
    for (const auto& c : cases) {
        const uint32_t length = c.description.size() + 1;
        Bytes expected;
        ByteWriter out(expected);
        // The directory's offset, 8, is written as the two halves 8 and 0; 13 is the number of
        // entries.
        for (const int word : {0x4949, 42, 8, 0, 13})
            out.U16(word);
        const uint32_t entries[][4] = {{255, 3, 1, 1},
                                       {256, 3, 1, 17},
                                       {257, 3, 1, 5},
                                       {259, 3, 1, 1},
                                       {262, 3, 1, 0},
                                       {270, 2, length, c.entryValue},
                                       {273, 4, 1, 178 + length},
                                       {278, 4, 1, 5},
                                       {279, 4, 1, 15},
                                       {282, 5, 1, 170},
                                       {283, 5, 1, 170},
                                       {284, 3, 1, 1},
                                       {296, 3, 1, 2}};
        for (const auto& [tag, type, count, value] : entries)
            for (const uint32_t word : {tag | type << 16, count, value})
                out.U32(word);
        for (const int word : {0, 300, 1})
            out.U32(word);
        out.Put(c.description + '\0');
        EXPECT_EQ(TiffWriteHeader({17, 5}, c.description), expected);
        EXPECT_EQ(TiffOpen(expected).description, c.description);
    }
}

TEST(Tiff, OtherProgramsReadEveryLayout) {
    const Sandbox sandbox;
    const DotRows dots{SIZE, SampleRows(SIZE)};
    // With 120 rows, strips of 50 leave a short third one, and 200 puts the whole image into a
    // single strip.
    for (const Bytes& file :
         {PlainTiff(dots), PlainTiff(dots, "2 3 20"), PlainTiff(dots, "", TiffFillOrder::LowBitFirst),
          PackedTiff(dots, 50), PackedTiff(dots, 200)}) {
        PutFile("a.tif", file);
        EXPECT_TRUE(Piped("tifftopnm a.tif") == Pbm(SIZE, dots.bytes));
        // Warnings too: a directory out of order or without a field that is required.
        EXPECT_EQ(RunCommand({"tiffinfo", "a.tif"}).err, "");
        EXPECT_EQ(Decoded(file), dots);
    }
    // The last file of the loop is still in place, a packed one with PackedTiff's default
    // description.
    EXPECT_THAT(Piped("tiffinfo -D a.tif"), testing::HasSubstr("ImageDescription: -3 0 40"));
}

TEST(Tiff, EveryLayoutPutsItsDirectoryAndValuesOnWordBoundaries) {
    // With the closing zero the lengths are 1, 4, 7 and 8: two that fit into the entry, then an
    // odd and an even one that lie outside it. Strips of 1, 2 and 200 rows vary how many offsets
    // and byte counts have to be placed.
    for (const std::string description : {"", "abc", "-3 0 4", "-3 0 40"}) {
        for (const int height : {1, 2, 3}) {
            // Each row packs into 3 bytes, so an odd number of them ends at an odd offset.
            DotRows dots{{16, height}};
            for (int y = 0; y < height; ++y)
                std::ranges::copy(Bytes{1, 2}, dots.Row(y).begin());
            for (const Bytes& file :
                 {PlainTiff(dots, description), PlainTiff(dots, description, TiffFillOrder::LowBitFirst),
                  PlainTiff(dots, description, TiffFillOrder::HighBitFirst, {{204, 1}, {98, 1}}),
                  PackedTiff(dots, 1, description), PackedTiff(dots, 2, description),
                  PackedTiff(dots, 200, description)}) {
                EXPECT_THAT(OffWordBoundaries(file), testing::IsEmpty()) << '"' << description << "\" " << height;
                EXPECT_EQ(Decoded(file), dots);
                EXPECT_EQ(TiffOpen(file).description, description);
            }
        }
    }
}

TEST(Tiff, ReadsTheLayoutsWrittenBefore) {
    const DotRows dots{{13, 5}, SampleRows({13, 5})};
    // The text images, which alone were packed, always had a description too long for its entry.
    for (const auto& [file, description] : {std::pair{OldPlainTiff(dots, ""), ""},
                                            {OldPlainTiff(dots, "abc"), "abc"},
                                            {OldPlainTiff(dots, "2 3 200"), "2 3 200"},
                                            {OldPackedTiff(dots, "-3 0 40"), "-3 0 40"}}) {
        EXPECT_EQ(Decoded(file), dots) << description;
        EXPECT_EQ(TiffOpen(file).description, description);
    }
}

TEST(Tiff, ReadsWhatOtherProgramsWrite) {
    const Sandbox sandbox;
    const DotRows dots{SIZE, SampleRows(SIZE)};
    // The two settings store ink as 1 and as 0; the decoded dots have to be the same. The forms
    // below vary byte order, compression, strip height and bit order, and 999 rows exceed the
    // image's 120.
    for (const std::string colours : {"-miniswhite", "-minisblack"}) {
        PutFile("a.tif", Piped("pnmtotiff " + colours, Pbm(SIZE, dots.bytes)));
        for (const std::string form :
             {"-L -c none -r 7", "-B -c none -r 999", "-L -c packbits -r 1", "-B -c packbits -r 50",
              "-L -c none -f lsb2msb -r 7", "-B -c packbits -f lsb2msb -r 50"}) {
            Piped("tiffcp " + form + " a.tif b.tif");
            EXPECT_EQ(Decoded(FileBytes("b.tif")), dots) << colours << ' ' << form;
            // With one sample to a dot, rows said to lie in separate planes lie in one all the same.
            Piped("tiffset -s 284 2 b.tif");
            // Makes sure that tiffset did change the file, as the comparison after it would
            // otherwise prove nothing.
            ASSERT_THAT(Piped("tiffinfo b.tif"), testing::HasSubstr("separate image planes"));
            EXPECT_EQ(Decoded(FileBytes("b.tif")), dots) << colours << ' ' << form << " in separate planes";
        }
    }
}

// Packed rows differ in length, so a row's place is known only by unpacking from its strip's
// start, and the reader keeps its place in info between calls. The order goes back within a strip
// (9 to 5), repeats a row, crosses into the next strip (49 to 50) and returns to an earlier one
// (101 to 0).
TEST(Tiff, PackedRowsCanBeReadInAnyOrder) {
    const DotRows dots{SIZE, SampleRows(SIZE)};
    const Bytes file = PackedTiff(dots, 50);
    TiffInfo info = TiffOpen(file);
    Bytes row(dots.Stride());
    for (const int y : {9, 5, 5, 49, 50, 119, 101, 0, 70}) {
        ASSERT_TRUE(TiffReadRow(info, y, row));
        EXPECT_THAT(row, testing::ElementsAreArray(dots.Row(y))) << y;
    }
}

// Compression 32771 stores rows unpacked but fills them up to an even number of bytes. 24 dots
// take 3 bytes, so the 99 after them is skipped; 16 dots take 2 and need no filling.
TEST(Tiff, OddRowsArePaddedToWordsInThatCompression) {
    const auto padded = [](Size size, const Bytes& rows) {
        return Decoded(WithEntry(PlainTiff({size, rows}), 3, 259, 3, 1, 32771)).value().bytes;
    };
    EXPECT_EQ(padded({16, 2}, {1, 2, 3, 4}), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(padded({24, 2}, {1, 2, 3, 99, 4, 5, 6, 99}), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST(Tiff, RefusesWhatItCannotRead) {
    // Nine dots and three rows make 6 zero bytes of data. Read as PackBits these are three
    // literals of one byte, so the second row of two bytes runs short. The strip count 0xFFFFFFFF
    // and the description's offset must not wrap around in 32 bits, and the width 0x10009 must not
    // be cut to its low half, which is the true width 9. Tag 32768 is taken for the place of the
    // rows, since that file opens without tag 273.
    const Bytes good = PlainTiff(DotRows{{9, 3}});
    const struct {
        Bytes file;
        TiffStatus status;
    } cases[] = {
        {Bytes(200, 'I'), TiffStatus::NotTiff},
        {TiffBegin(0), TiffStatus::NotTiff},
        {WithEntry(good, 6, 273, 4, 0xFFFFFFFF, 8), TiffStatus::NotTiff},
        {WithEntry(good, 5, 270, 2, 9, 0xFFFFFFFF), TiffStatus::NotTiff},
        {WithEntry(good, 1, 256, 4, 1, 0x10009), TiffStatus::NotTiff},
        {WithEntry(good, 6, 273, 9, 1, 131), TiffStatus::NoStrips},
        {WithEntry(WithEntry(good, 11, 284, 3, 1, 2), 0, 277, 3, 1, 3), TiffStatus::SeparatePlanes},
        {WithEntry(good, 0, 258, 3, 1, 8), TiffStatus::NotOneBit},
        {WithEntry(good, 3, 259, 3, 1, 4), TiffStatus::UnknownCompression},
        // These open, but have no row that can be decoded.
        {WithEntry(good, 6, 32768, 4, 1, 0xFFFFFFF0), TiffStatus::Readable},
        {WithEntry(good, 4, 262, 3, 1, 3), TiffStatus::Readable},
        {WithEntry(good, 0, 277, 3, 1, 3), TiffStatus::Readable},
        {WithEntry(good, 3, 259, 3, 1, 32773), TiffStatus::Readable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TiffOpen(c.file).status, c.status) << &c - cases;
        EXPECT_FALSE(Decoded(c.file)) << &c - cases;
    }
    // The rows come last and fill the file to its end, so any cut takes something that is needed.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(Decoded(ByteView(good).first(length))) << length;
}

TEST(Tiff, KeepsTheResolutionOfAPicture) {
    const Sandbox sandbox;
    const DotRows dots{{13, 5}, SampleRows({13, 5})};
    using enum TiffResolutionUnit;
    const struct {
        TiffResolution resolution;
        std::string shown;  // by libtiff's tiffinfo
    } cases[] = {{{{600, 1}, {600, 1}, Inch}, "600, 600 pixels/inch"},
                 {{{204, 1}, {98, 1}, Inch}, "204, 98 pixels/inch"},
                 {{{1181, 10}, {1181, 10}, Centimetre}, "118.1, 118.1 pixels/cm"},
                 {{{72, 1}, {72, 1}, None}, "72, 72 (unitless)"}};
    for (const auto& c : cases) {
        const Bytes file = PlainTiff(dots, "2 3 20", TiffFillOrder::HighBitFirst, c.resolution);
        EXPECT_EQ(TiffOpen(file).resolution, c.resolution) << c.shown;
        EXPECT_EQ(Decoded(file), dots) << c.shown;
        EXPECT_EQ(TiffOpen(file).description, "2 3 20") << c.shown;
        PutFile("a.tif", file);
        EXPECT_EQ(RunCommand({"tiffinfo", "a.tif"}).err, "") << c.shown;
        EXPECT_THAT(Piped("tiffinfo a.tif"), testing::HasSubstr("Resolution: " + c.shown));
    }
    // The horizontal and vertical values differ here, so an exchange of the two would show. The
    // copy made by tiffcp has the same values in big-endian order.
    PutFile("a.pbm", Pbm(dots.size, dots.bytes));
    Piped("pnmtotiff -xresolution 600 -yresolution 1200 a.pbm > a.tif");
    Piped("tiffcp -B a.tif b.tif");
    for (const char* name : {"a.tif", "b.tif"})
        EXPECT_EQ(TiffOpen(FileBytes(name)).resolution, (TiffResolution{{600, 1}, {1200, 1}, Inch})) << name;
}

// One bad part spoils the whole resolution: a zero above or below the line in either direction, a
// value outside the file, a wrong type, or a direction without its entry. Both directions and the
// unit then fall back together, and the rows must still be readable. A missing unit is the
// exception and leaves the numbers as they are.
TEST(Tiff, AResolutionThatIsNotWholeGivesTheDefault) {
    const DotRows dots{{9, 3}, SampleRows({9, 3})};
    const TiffResolution fine{{600, 1}, {600, 1}, TiffResolutionUnit::Inch};
    const Bytes good = PlainTiff(dots, "", TiffFillOrder::HighBitFirst, fine);
    ASSERT_EQ(TiffOpen(good).resolution, fine);
    const struct {
        Bytes file;
        TiffResolution resolution;
    } cases[] = {
        {PlainTiff(dots, "", TiffFillOrder::HighBitFirst, {{600, 0}, {600, 1}}), {}},
        {PlainTiff(dots, "", TiffFillOrder::HighBitFirst, {{600, 1}, {0, 1}}), {}},
        {WithEntry(good, 9, 282, 5, 1, 0xFFFFFFF0), {}},
        {WithEntry(good, 10, 283, 4, 1, 600), {}},
        {WithEntry(good, 10, 999, 5, 1, 170), {}},
        {WithEntry(good, 12, 296, 3, 1, 7), {}},
        {WithEntry(good, 12, 296, 3, 1, 0), {}},
        // Other programs read a unit stored as LONG as well.
        {WithEntry(good, 12, 296, 4, 1, 3), {fine.x, fine.y, TiffResolutionUnit::Centimetre}},
        {WithEntry(good, 12, 296, 4, 1, 7), {}},
        // TIFF counts in inches when a file names no unit.
        {WithEntry(good, 12, 999, 3, 1, 3), fine},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TiffOpen(c.file).resolution, c.resolution) << &c - cases;
        EXPECT_EQ(Decoded(c.file), dots) << &c - cases;
    }
}

// Whether a 0 bit is black and where the first row and column belong are kept, and so is the toolkit's own header
// when they are as TIFF has them by default.
TEST(Tiff, KeepsHowAPictureIsShown) {
    const Sandbox sandbox;
    const DotRows dots{{13, 5}, SampleRows({13, 5})};
    const struct {
        TiffShown shown;
        std::string photometric, orientation;  // as libtiff's tiffinfo shows them; no orientation when it has none
    } cases[] = {{{false, 1}, "min-is-white", ""},
                 {{true, 1}, "min-is-black", ""},
                 {{false, 3}, "min-is-white", "row 0 bottom, col 0 rhs"},
                 {{true, 8}, "min-is-black", "row 0 lhs, col 0 bottom"}};
    for (const auto& c : cases)
        for (const TiffFillOrder fillOrder : {TiffFillOrder::HighBitFirst, TiffFillOrder::LowBitFirst}) {
            const std::string row = c.photometric + " " + c.orientation;
            Bytes file = TiffWriteHeader(dots.size, "2 3 20", fillOrder, {}, c.shown), rows = dots.bytes;
            // The dots have 1 for ink. When 0 is to be black, the stored bytes are their
            // complement, and the reader has to turn them back, as Decoded is compared with the
            // unchanged dots.
            if (c.shown.blackIsZero)
                std::ranges::transform(rows, rows.begin(), [](uint8_t byte) { return uint8_t(~byte); });
            TiffTurnFillOrder(fillOrder, rows);
            ByteWriter(file).Put(rows);
            const TiffInfo info = TiffOpen(file);
            EXPECT_EQ(info.orientation, c.shown.orientation) << row;
            EXPECT_EQ(info.photometric, c.shown.blackIsZero ? 1u : 0u) << row;
            EXPECT_EQ(Decoded(file), dots) << row;
            EXPECT_THAT(OffWordBoundaries(file), testing::IsEmpty()) << row;
            PutFile("a.tif", file);
            EXPECT_EQ(RunCommand({"tiffinfo", "a.tif"}).err, "") << row;
            const std::string shown = Piped("tiffinfo a.tif");
            EXPECT_THAT(shown, testing::HasSubstr("Photometric Interpretation: " + c.photometric)) << row;
            if (c.orientation.empty())
                EXPECT_THAT(shown, testing::Not(testing::HasSubstr("Orientation"))) << row;
            else
                EXPECT_THAT(shown, testing::HasSubstr("Orientation: " + c.orientation)) << row;
        }
    // Settings equal to TIFF's defaults must not add an entry, so the header is the same, byte for
    // byte, as one written without them.
    EXPECT_EQ(TiffWriteHeader(dots.size, "2 3 20", TiffFillOrder::HighBitFirst, {}, {}),
              TiffWriteHeader(dots.size, "2 3 20"));
}

// What would be lost if only the first image went back, with the rows that are still read.
TEST(Tiff, TellsOfWhatAWriterWouldNotKeep) {
    const Sandbox sandbox;
    const DotRows dots{{13, 5}, SampleRows({13, 5})};
    const Bytes good = PlainTiff(dots, "2 3 20");
    // The commands below make copies of this file, so it has to be in place first.
    PutFile("a.tif", good);
    Piped(
        "tiffcp a.tif a.tif two.tif && cp a.tif x.tif && tiffset -s 286 2.5 x.tif && cp a.tif o.tif && "
        "tiffset -s 274 6 o.tif");
    // unkeptTag names a field that would be lost, or is 0. Orientation 6 is reported by its own
    // member and leaves unkeptTag at 0. The swapped entries replace ResolutionUnit, which the rows
    // do not depend on.
    const struct {
        std::string what;
        Bytes file;
        bool morePages;
        uint16_t unkeptTag, orientation;
    } cases[] = {
        {"one page", good, false, 0, 1},
        {"two pages", FileBytes("two.tif"), true, 0, 1},
        {"images below it", WithEntry(good, 12, 330, 4, 1, 8), true, 0, 1},
        {"a place on the page", FileBytes("x.tif"), false, 286, 1},
        {"a colour profile", WithEntry(good, 12, 34675, 7, 4, 8), false, 34675, 1},
        {"an orientation", FileBytes("o.tif"), false, 0, 6},
    };
    for (const auto& c : cases) {
        const TiffInfo info = TiffOpen(c.file);
        EXPECT_EQ(info.morePages, c.morePages) << c.what;
        EXPECT_EQ(info.unkeptTag, c.unkeptTag) << c.what;
        EXPECT_EQ(info.orientation, c.orientation) << c.what;
        EXPECT_EQ(Decoded(c.file), dots) << c.what;
    }
}
