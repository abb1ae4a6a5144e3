#include "fontfiles/formats/tiff.h"

#include <gmock/gmock.h>

#include "fontfiles/formats/byte_io.h"
#include "fontfiles/formats/dot_rows.h"
#include "tests/support/netpbm.h"
#include "tests/support/sandbox.h"

namespace {

constexpr Size SIZE{1101, 120};

Bytes PlainTiff(const DotRows& dots, std::string_view description = "") {
    Bytes file = TiffWriteHeader(dots.size, description);
    ByteWriter(file).Put(dots.bytes);
    return file;
}

Bytes PackedTiff(const DotRows& dots, int rowsPerStrip) {
    Bytes file = TiffBegin(0);
    TiffStrips strips;
    strips.rowsPerStrip = rowsPerStrip;
    for (int y = 0; y < dots.size.height; ++y) {
        if (y % rowsPerStrip == 0)
            strips.offsets.push_back(file.size());
        PackBitsRow(dots.Row(y), file);
    }
    strips.end = file.size();
    std::ranges::copy(TiffBegin(strips.end), file.begin());
    ByteWriter(file).Put(TiffWriteIfd(dots.size, "-3 0 40", strips));
    return file;
}

std::optional<DotRows> Decoded(ByteView file) {
    TiffInfo info = TiffOpen(file);
    if (info.status != TiffStatus::Readable)
        return std::nullopt;
    DotRows dots{info.size};
    for (int y = 0; y < info.size.height; ++y) {
        if (!TiffReadRow(info, y, dots.Row(y)))
            return std::nullopt;
        CopyDots(dots.Row(y), 0, info.size.width, dots.Row(y));
    }
    return dots;
}

// The plain layout with one of its entries, counted from 0, replaced.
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

}  // namespace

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

TEST(Tiff, PlainHeaderHasItsFixedLayout) {
    const struct {
        std::string description;
        uint32_t entryValue;
    } cases[] = {{"", 0}, {"abc", 0x636261}, {"abcd", 130}, {"2 3 200", 130}};
    for (const auto& c : cases) {
        const uint32_t length = c.description.size() + 1;
        Bytes expected;
        ByteWriter out(expected);
        for (const int word : {0x4949, 42, 8, 0, 9})
            out.U16(word);
        const uint32_t entries[][4] = {{255, 3, 1, 1},
                                       {256, 3, 1, 17},
                                       {257, 3, 1, 5},
                                       {262, 3, 1, 0},
                                       {284, 3, 1, 1},
                                       {282, 5, 1, 122},
                                       {283, 5, 1, 122},
                                       {273, 4, 1, 130 + length},
                                       {270, 2, length, c.entryValue}};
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
    for (const Bytes& file :
         {PlainTiff(dots), PlainTiff(dots, "2 3 20"), PackedTiff(dots, 50), PackedTiff(dots, 200)}) {
        PutFile("a.tif", file);
        EXPECT_TRUE(Piped("tifftopnm a.tif") == Pbm(SIZE, dots.bytes));
        EXPECT_EQ(Decoded(file), dots);
    }
    EXPECT_THAT(Piped("tiffinfo -D a.tif"), testing::HasSubstr("ImageDescription: -3 0 40"));
}

TEST(Tiff, ReadsWhatOtherProgramsWrite) {
    const Sandbox sandbox;
    const DotRows dots{SIZE, SampleRows(SIZE)};
    for (const std::string colours : {"-miniswhite", "-minisblack"}) {
        PutFile("a.tif", Piped("pnmtotiff " + colours, Pbm(SIZE, dots.bytes)));
        for (const std::string form :
             {"-L -c none -r 7", "-B -c none -r 999", "-L -c packbits -r 1", "-B -c packbits -r 50"}) {
            Piped("tiffcp " + form + " a.tif b.tif");
            EXPECT_EQ(Decoded(FileBytes("b.tif")), dots) << colours << ' ' << form;
        }
    }
}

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

TEST(Tiff, OddRowsArePaddedToWordsInThatCompression) {
    const auto padded = [](Size size, const Bytes& rows) {
        return Decoded(WithEntry(PlainTiff({size, rows}), 0, 259, 3, 1, 32771)).value().bytes;
    };
    EXPECT_EQ(padded({16, 2}, {1, 2, 3, 4}), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(padded({24, 2}, {1, 2, 3, 99, 4, 5, 6, 99}), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST(Tiff, RefusesWhatItCannotRead) {
    const Bytes good = PlainTiff(DotRows{{9, 3}});
    const struct {
        Bytes file;
        TiffStatus status;
    } cases[] = {
        {Bytes(200, 'I'), TiffStatus::NotTiff},
        {TiffBegin(0), TiffStatus::NotTiff},
        {WithEntry(good, 7, 273, 4, 0xFFFFFFFF, 8), TiffStatus::NotTiff},
        {WithEntry(good, 8, 270, 2, 9, 0xFFFFFFFF), TiffStatus::NotTiff},
        {WithEntry(good, 1, 256, 4, 1, 0x10009), TiffStatus::NotTiff},
        {WithEntry(good, 7, 273, 9, 1, 131), TiffStatus::NoStrips},
        {WithEntry(good, 4, 284, 3, 1, 2), TiffStatus::SeparatePlanes},
        {WithEntry(good, 0, 258, 3, 1, 8), TiffStatus::NotOneBit},
        {WithEntry(good, 0, 259, 3, 1, 4), TiffStatus::UnknownCompression},
        // These open, but have no row that can be decoded.
        {WithEntry(good, 7, 32768, 4, 1, 0xFFFFFFF0), TiffStatus::Readable},
        {WithEntry(good, 3, 262, 3, 1, 3), TiffStatus::Readable},
        {WithEntry(good, 0, 277, 3, 1, 3), TiffStatus::Readable},
        {WithEntry(good, 0, 259, 3, 1, 32773), TiffStatus::Readable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TiffOpen(c.file).status, c.status) << &c - cases;
        EXPECT_FALSE(Decoded(c.file)) << &c - cases;
    }
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(Decoded(ByteView(good).first(length))) << length;
}
