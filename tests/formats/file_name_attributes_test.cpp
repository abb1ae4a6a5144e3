/*
 * Derives printer font attributes from file names such as TR12.FON and from the character table of
 * a font set. Of() passes the fixture's set to SoftParamsOfFileName, which fills set.hp, and keeps
 * the returned size in points. Its result refers to set.hp, so the next call overwrites it.
 */
#include "fontfiles/formats/file_name_attributes.h"

#include <gtest/gtest.h>

namespace {

class FileNameAttributes : public testing::Test {
protected:
    // The tests change slots[0], so one empty slot has to exist.
    FileNameAttributes() { set.slots.emplace_back(); }

    const HpAttributes& Of(std::string_view name) {
        points = SoftParamsOfFileName(ORIENTATION_PORTRAIT, name, set).points;
        return set.hp;
    }

    FontSet set;
    int points = 0;
};

}  // namespace

TEST_F(FileNameAttributes, TheNameGivesTypefaceStyleWeightAndSize) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"TR12.FON", {5, 0, 0, 12}},          {"ROMANB10.FON", {5, 0, 3, 10}}, {"HELVI9", {4, 1, 0, 9}},
        {"ZZX123456.FON", {180, 1, 3, 1234}}, {"QI8.FON", {169, 0, 0, 8}},     {"7.FON", {176, 0, 0, 7}}};
    for (const auto& [name, expected] : cases) {
        const HpAttributes& hp = Of(name);
        EXPECT_EQ((std::vector<int>{hp.typeface, hp.style, hp.strokeWeight, points}), expected) << name;
    }
}

// Heights count quarter dots at 300 dots per inch: 12 points are 50 dots, or 200. Ten points give
// 166.67, stored as 166 and 170/256. The 12 in an extension is no size.
TEST_F(FileNameAttributes, TheSizeGivesTheHeights) {
    EXPECT_EQ(Of("TR12.FON"), (HpAttributes{.typeface = 5,
                                            .height = 200,
                                            .serifStyle = 9,
                                            .underlineDistance = -8,
                                            .underlineHeight = 3,
                                            .textHeight = 216,
                                            .textWidth = 60}));
    EXPECT_EQ(Of("TR10").height, 166);
    EXPECT_EQ(Of("TR10").heightExtended, 170);

    set.slots[0] = {.highestBand = 2, .blankTop = 3, .blankBottom = 5};
    Of("PLAIN.F12");
    EXPECT_EQ(points, 3);
}

TEST_F(FileNameAttributes, TheAdvancesGiveSpacingAndTextWidth) {
    CharTable& table = set.slots[0].table;
    table['a'].advance = table['b'].advance = 10;
    EXPECT_EQ(Of("A1").spacing, SPACING_FIXED);
    table['a'].leftOffset = -1;
    EXPECT_EQ(Of("A1").spacing, SPACING_PROPORTIONAL);
    // The whole entry is replaced, which also clears leftOffset, so now the advances 13 and 10
    // alone differ. Their mean, 11.5, times four gives the text width 46.
    table['a'] = {.advance = 13};
    EXPECT_EQ(Of("A1").spacing, SPACING_PROPORTIONAL);
    EXPECT_EQ(Of("A1").textWidth, 46);
}
