/*
 * Checks how typed point sizes are parsed, shown and edited, and how a font's file name follows
 * from its kind, label and size. Sizes are counted in tenths of a point, so 125 is 12.5. Within a
 * test, each step works on the text that the one before it left.
 */
#include "installer/menu/point_sizes.h"

#include <gmock/gmock.h>

#include "installer/menu/font_names.h"

namespace {

TEST(PointSizes, TermsExpandInTheOrderTyped) {
    const struct {
        const char* terms;
        // Sizes keep the order of the terms, and 12.45 is cut to 124. A colon takes only the
        // standard steps, so 11:17 skips 13 and 15, while a dash takes each whole point.
        std::vector<int> sizes;
    } cases[] = {
        {" 24 12 12.5 12.45", {240, 120, 125, 124}},
        {"0 0.0 . 12:0", {}},
        {"11:17", {110, 120, 140, 160}},
        {"12- 14", {120, 130, 140}},
        {"12:14 13-15", {120, 140, 130, 140, 150}},
        {"71-90 24:12", {710, 720}},
        {"99999999999999999999", {32767}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSizes(c.terms), c.sizes) << c.terms;
}

TEST(PointSizes, NotationsCycleAndKeepTheSizes) {
    SizeText text{Notation::Standard, " 6:24"};
    for (const char* line : {"-  6-12 14 16 18 20 22 24", "   6 7 8 9 10 11 12 14 16 18 20 22 24", ":  6:24"}) {
        NextNotation(text);
        EXPECT_EQ(text.Line(), line);
    }
}

TEST(PointSizes, InsertionJoinsRangesAndDeletionSplitsThem) {
    SizeText text;
    for (const int size : {110, 100})
        ChangeSize(size, text, SizeChange::Insert);
    EXPECT_EQ(text.terms, " 10 11");
    for (const int size : {140, 120, 95})
        ChangeSize(size, text, SizeChange::Insert);
    EXPECT_EQ(text.terms, " 9.5 10:14");
    EXPECT_FALSE(ChangeSize(110, text, SizeChange::Insert));
    // 11 lay inside 10:14. Without it 10 stands alone, and 12 14 are too few for a range.
    ChangeSize(110, text, SizeChange::Delete);
    EXPECT_EQ(text.terms, " 9.5 10 12 14");
}

TEST(PointSizes, ARangeInAnotherNotationThanThePreferredLosesNoSize) {
    SizeText text;
    // 13 and 15 are no standard steps, so this run is written with a dash although the line keeps
    // its colon.
    for (const int size : {130, 140, 150, 300})
        ChangeSize(size, text, SizeChange::Insert);
    EXPECT_EQ(text.Line(), ":  13-15 30");
}

TEST(PointSizes, AFullTextTakesNoMore) {
    SizeText text;
    for (int size = 31; size < 31 + 255; ++size)
        ASSERT_TRUE(ChangeSize(size, text, SizeChange::Insert));
    // 500 is a new size, but 255 are all that fit.
    EXPECT_FALSE(ChangeSize(500, text, SizeChange::Insert));
    EXPECT_EQ(ParseSizes(text.terms).size(), 255u);
}

TEST(FontNames, HoldTypefaceSizeStyleAndMap) {
    using enum FontKind;
    const struct {
        FontKind kind;
        const char* label;
        // House names use whole points, 126 becoming 13. Portrait names keep three digits, with a
        // letter for hundreds above 9: 1234 becomes C34.
        int tenths;
        const char* name;
    } cases[] = {
        {House, "TR R", 125, "TRUS12.FON"},        {House, "TR r", 126, "TRUS13.FON"},
        {HouseScreen, "HV B", 80, "HVUSB8.FOS"},   {Portrait, "TR R", 60, "TR060RPN.USP"},
        {Portrait, "TR R", 999, "TR999RPN.USP"},   {Portrait, "TR I", 1000, "TRA00IPN.USP"},
        {Landscape, "TR R", 1234, "TRC34RPN.USL"}, {SoftScreen, "TR R", 1005, "TRA5RPN.USS"},
        {Portrait, "TR R", 3599, "TRZ99RPN.USP"},  {Portrait, "TR R", 6900, "TR_00RPN.USP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontFileName(c.kind, {"", c.label}, "US.QMF", c.tenths), c.name);
}

}  // namespace
