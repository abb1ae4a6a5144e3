/*
 * Writes small rasters as TIFF and PCX and reads them back, whole or in part, and puts a portion
 * back into a larger TIFF. Command line tools for netpbm and TIFF pictures serve as the
 * independent judge, so that a mistake shared by writer and reader does not go unseen. The helpers
 * work on a.tif in the sandbox folder, which the tools then open by name. Bad sizes, cut files and
 * failing writes must end in a status and not in half a picture.
 */
#include "fontfiles/picture_files.h"

#include "tests/fontfiles/dialog_test.h"
#include "tests/support/netpbm.h"

namespace {

// The largest picture the readers below may return. A size of exactly 800 by 600 still fits.
constexpr Size ROOM{800, 600};

class PictureFiles : public WithDialogs {
protected:
    static Bytes Tiff(const DotRows& dots, std::string_view description = "") {
        File file("a.tif", OpenMode::Replace);
        EXPECT_EQ(WriteRasterTiff(file, dots, description), Status::Done);
        EXPECT_TRUE(file.Commit());
        return FileBytes("a.tif");
    }

    // Writes a.tif: the picture whole.tif with the portion put in at the point. Done only when a.tif is there.
    static Status PutBack(Point at, const DotRows& portion) {
        const Bytes source = FileBytes("whole.tif");
        TiffInfo tiff = TiffOpen(source);
        File file("a.tif", OpenMode::Replace);
        const Status written = WriteTiffWithPortion(file, tiff, at, portion);
        // Commit is tried only after a complete write, and its own failure counts as a write
        // error. A status from the writer is passed on as it is.
        return written == Status::Done && !file.Commit() ? Status::WriteError : written;
    }

    static PictureRead ReadTiff(ByteView file, std::optional<Rect> portion = std::nullopt) {
        TiffInfo tiff = TiffOpen(file);
        return ReadTiffIntoRaster(tiff, ROOM, portion);
    }

    static PictureRead ReadPcx(ByteView file) {
        PcxReader pcx = PcxReadHeader(file).value();
        return ReadPcxIntoRaster(pcx, ROOM);
    }
};

DotRows Sample(Size size) { return {size, SampleRows(size)}; }

}  // namespace

TEST_F(PictureFiles, APictureSurvivesBothFormats) {
    // One picture fills the room exactly; the other is 13 dots wide, so each row ends in 3 bits of
    // padding.
    for (const DotRows& dots : {Sample(ROOM), Sample({13, 5})}) {
        const Bytes file = Tiff(dots, DescribePlacement({-2, 3, 20}));
        EXPECT_TRUE(Piped("tifftopnm a.tif") == Pbm(dots.size, dots.bytes));
        // tiffinfo puts its warnings on the error stream, so an empty one means that it accepts
        // the file's tags.
        EXPECT_EQ(RunCommand({"tiffinfo", "a.tif"}).err, "");
        EXPECT_EQ(TiffOpen(file).description, "-2 3 20");
        EXPECT_EQ(ReadTiff(file).picture, dots);
        EXPECT_EQ(ReadPcx(EncodePcx(dots)).picture, dots);
    }
    // Nothing is one blank dot, which other programs can read; one dot of ink is a picture.
    EXPECT_EQ(ReadTiff(Tiff(DotRows{{0, 9}}, "2 3 20")).status, PictureStatus::Empty);
    EXPECT_EQ(TiffOpen(FileBytes("a.tif")).size, TIFF_BLANK_SIZE);
    EXPECT_EQ(TiffOpen(FileBytes("a.tif")).description, "2 3 20");
    EXPECT_EQ(RunCommand({"tiffinfo", "a.tif"}).err, "");
    EXPECT_EQ(ReadTiff(Tiff(DotRows{{1, 1}, {0x80}})).picture, (DotRows{{1, 1}, {0x80}}));
    EXPECT_EQ(ReadPcx(EncodePcx(DotRows{})).status, PictureStatus::Empty);
}

TEST_F(PictureFiles, PaddingIsNoInkWhenZeroIsBlack) {
    const DotRows dots = Sample({13, 5});
    // In this form a 0 bit is black, so bits have to be turned over on reading. The 3 padding bits
    // of each row must not become ink by that.
    EXPECT_EQ(ReadTiff(AsBytes(Piped("pnmtotiff -minisblack -packbits", Pbm(dots.size, dots.bytes)))).picture, dots);
}

TEST_F(PictureFiles, APortionIsCutExactlyAndMustFit) {
    const DotRows dots = Sample({900, 700});
    const Bytes file = Tiff(dots);
    // A Rect is left, right, top, bottom. The right and bottom edges lie beyond the 900 by 700
    // picture, so the portion ends with it: 97 by 50 dots, the same as pamcut gives from that
    // corner.
    const DotRows portion = ReadTiff(file, Rect{803, 1000, 650, 800}).picture;
    EXPECT_TRUE(Pbm(portion.size, portion.bytes) == Piped("pamcut -left 803 -top 650", Pbm(dots.size, dots.bytes)));

    EXPECT_EQ(ReadTiff(file).status, PictureStatus::TooLarge);
    // The edges are inclusive, so 0 to 800 is 801 columns, one more than the room has.
    EXPECT_EQ(ReadTiff(file, Rect{0, 800, 0, 9}).status, PictureStatus::TooLarge);
    EXPECT_EQ(ReadPcx(EncodePcx(DotRows{{8, 601}})).status, PictureStatus::TooLarge);
}

TEST_F(PictureFiles, APortionGoesBackIntoTheWholePictureOfAnyWidth) {
    // The whole is wider than the 1600 dots that WriteRasterTiff takes. The portion starts at 803,
    // which is 3 dots into a byte, and its rows 3 to 7 lie in two strips of 4 rows.
    const DotRows whole = Sample({1701, 9}), portion = Sample({13, 5});
    PutFile("whole.pbm", Pbm(whole.size, whole.bytes));
    PutFile("portion.pbm", Pbm(portion.size, portion.bytes));
    Piped("pnmtotiff -minisblack -packbits -rowsperstrip 4 whole.pbm > whole.tif");
    ASSERT_EQ(PutBack({803, 3}, portion), Status::Done);
    EXPECT_TRUE(Piped("tifftopnm a.tif") == Piped("pnmpaste portion.pbm 803 3 whole.pbm"));
    EXPECT_EQ(FileBytes("a.tif").back() & 0x07, 0) << "the bits that pad a row";
    EXPECT_EQ(RunCommand({"tiffinfo", "a.tif"}).err, "");

    const Bytes source = FileBytes("whole.tif");
    TiffInfo again = TiffOpen(source);
    File outside("b.tif", OpenMode::Replace);
    // 1690 + 13 = 1703 passes the width of 1701, so the portion is refused.
    EXPECT_EQ(WriteTiffWithPortion(outside, again, {1690, 3}, portion), Status::InternalError);
    // The header of the shortened file can still be opened, and the loss shows when the rows are
    // copied.
    TiffInfo cut = TiffOpen(ByteView(source).first(source.size() - 40));
    EXPECT_EQ(WriteTiffWithPortion(outside, cut, {803, 3}, portion), Status::ReadError);
}

TEST_F(PictureFiles, APortionGoesBackInThePicturesFillOrder) {
    const DotRows whole = Sample({61, 9}), portion = Sample({13, 5});
    PutFile("whole.pbm", Pbm(whole.size, whole.bytes));
    PutFile("portion.pbm", Pbm(portion.size, portion.bytes));
    for (const std::string form : {"-c none", "-c packbits -r 4"}) {
        // tiffcp turns the bit order round, so the first dot of a byte is its lowest bit. 61 dots
        // leave 3 bits over in the eighth byte, and these are then the top three, 0xE0.
        Piped("pnmtotiff -miniswhite whole.pbm > plain.tif && tiffcp -f lsb2msb " + form + " plain.tif whole.tif");
        ASSERT_EQ(PutBack({43, 3}, portion), Status::Done) << form;
        EXPECT_TRUE(Piped("tifftopnm a.tif 2>/dev/null") == Piped("pnmpaste portion.pbm 43 3 whole.pbm")) << form;
        EXPECT_THAT(Piped("tiffinfo a.tif"), testing::HasSubstr("FillOrder: lsb-to-msb")) << form;
        EXPECT_EQ(FileBytes("a.tif").back() & 0xE0, 0) << "the bits that pad a row, which come first";
    }
}

TEST_F(PictureFiles, APictureWrittenBackKeepsItsResolutionAndDescription) {
    const DotRows whole = Sample({40, 30}), portion = Sample({5, 4});
    PutFile("whole.pbm", Pbm(whole.size, whole.bytes));
    Piped("pnmtotiff -miniswhite -xresolution 600 -yresolution 600 -resolutionunit inch whole.pbm > whole.tif");
    ASSERT_EQ(PutBack({3, 2}, portion), Status::Done);
    const std::string shown = Piped("tiffinfo a.tif");
    EXPECT_THAT(shown, testing::HasSubstr("Resolution: 600, 600 pixels/inch"));
    EXPECT_THAT(shown, testing::HasSubstr("ImageDescription: converted PNM file"));
    EXPECT_EQ(RunCommand({"tiffinfo", "a.tif"}).err, "");
}

TEST_F(PictureFiles, ACutFileGivesNoPicture) {
    const Bytes tiff = Tiff(Sample({40, 30})), pcx = EncodePcx(Sample({40, 30}));
    for (const auto& read :
         {ReadTiff(ByteView(tiff).first(tiff.size() - 1)), ReadPcx(ByteView(pcx).first(pcx.size() - 2))}) {
        EXPECT_EQ(read.status, PictureStatus::Unreadable);
        EXPECT_TRUE(read.picture.Empty());
    }
    // Both files are refused, but only one of the refusals makes a sound.
    EXPECT_EQ(host.tones.size(), 1u);
}

TEST_F(PictureFiles, FailedWritesAreTold) {
    File file("a.tif", OpenMode::Replace);
    // One dot wider than the writer takes. It must refuse before it writes anything, hence the
    // length of 0.
    EXPECT_EQ(WriteRasterTiff(file, DotRows{{1601, 1}}), Status::InternalError);
    EXPECT_EQ(file.Length(), 0);
    // From here the first file operation fails. The width of 1600 is allowed, so the error can
    // come only from the write.
    host.Fail(Operation::File, 1);
    EXPECT_EQ(WriteRasterTiff(file, DotRows{{1600, 1}}), Status::WriteError);
}

TEST(Placement, OnlyThreeNumbersPlaceAPicture) {
    EXPECT_EQ(PlacementOf("-2 3 20\n", 5), (Placement{-2, 3, 20}));
    // Three numbers with more text behind them do not count, nor does a number that is too large,
    // while the line end in the case above does no harm.
    for (const char* other : {"", "converted PNM file", "1 2", "1,2,3", "2024 10 5 scan", "1 2 99999"})
        EXPECT_EQ(PlacementOf(other, 5), (Placement{0, 0, 12})) << other;
}
