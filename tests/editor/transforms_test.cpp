/*
 * Checks enlarging, bolding and reducing on small pictures, most of them written as text, without
 * an editor session or state shared between tests. Dots turns the rows, top one first, into the
 * form that the functions take, and whole results are compared rather than single dots.
 */
#include "editor/drawing/transforms.h"

#include <gmock/gmock.h>

#include "editor/characters/edit_buffer.h"
#include "editor/drawing/reduce.h"
#include "tests/support/picture_font.h"

namespace {

DotRows Dots(const std::vector<std::string>& rows) { return CharOfPicture({.rows = rows}).dots; }

TEST(Enlarge, CopyCountsRepeatAndLeaveOutLines) {
    const struct {
        int percent;
        std::vector<int> counts;
    } cases[] = {
        {100, {1, 1, 1}},       {200, {2, 2, 2}},          {29000, {290}},
        {150, {1, 2, 1, 2, 1}}, {160, {2, 2, 1, 2, 2, 1}}, {130, {1, 1, 2, 1, 1, 2, 1, 1, 2, 0, 1, 2}},
        {325, {3, 3, 3, 4, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyCounts(static_cast<int>(c.counts.size()), c.percent), c.counts) << c.percent;
    // At 130 percent every third line gets an extra copy and every tenth loses one: 30 + 10 - 3 is
    // 37, not the 39 of exact scaling.
    EXPECT_EQ(TotalCopies(CopyCounts(30, 130)), 37);
}

TEST(Enlarge, CountsColumnsFromTheRightAndRowsFromTheTop) {
    // The rightmost column is copied six times, the next is left out, the next doubled and the
    // leftmost kept, so "#.##" becomes "#..######".
    EXPECT_EQ(Replicated(Dots({"#.##", "####", ".#.#"}), std::vector{6, 0, 2, 1}, std::vector{1, 0, 2}),
              Dots({"#..######", ".########", ".########"}));
}

TEST(Bold, SetsEveryDotWithinReachOfInk) {
    const DotRows thin = CharOfPicture(NoisePicture({48, 30}, 7, 1)).dots;
    for (const Size by : {Size{0, 0}, {1, 1}, {12, 0}, {0, 6}, {7, 8}, {500, 500}}) {
        DotRows expected{thin.size}, bold = thin;
        // Ink spreads right by the width and up by the height, up being towards lower row numbers,
        // and stops at the border. Reading thin alone keeps the new ink from spreading further.
        for (int y = 0; y < thin.size.height; ++y)
            for (int x = 0; x < thin.size.width; ++x)
                for (int row = y; thin.Dot(x, y) && row >= std::max(y - by.height, 0); --row)
                    for (int column = x; column <= std::min(x + by.width, thin.size.width - 1); ++column)
                        expected.SetDot(column, row);
        Embolden(SpanOf(bold), by);
        EXPECT_EQ(bold, expected) << by.width << " by " << by.height;
    }
}

TEST(Reduce, WeighsPartlyCoveredDots) {
    // Each new dot covers two and a half old ones; one and a half of them make it black, and so does one.
    EXPECT_EQ(ReduceAreaAverage(Dots({"..#....##.", "#...#....."}), {40, 100}), Dots({"...#", "##.."}));
    EXPECT_EQ(ReduceAreaAverage(Dots({".#", "..", "#.", "..", ".#"}), {100, 40}), Dots({".#", ".#"}));
}

TEST(Reduce, ThresholdFallsWithTheHeight) {
    const struct {
        int heightPercent, leastInkPercent;
    } cases[] = {{100, 40}, {50, 40}, {25, 14}, {20, 14}, {10, 1}, {5, 1}};
    for (const auto& c : cases)
        for (const int inked : {c.leastInkPercent - 1, c.leastInkPercent}) {
            // The picture shrinks to one dot, so the inked dots of a row are the percentage
            // itself: at a quarter of the height, four rows with 14 of 100 turn black and with 13
            // stay white.
            const std::vector rows(100 / c.heightPercent, std::string(inked, '#') + std::string(100 - inked, '.'));
            EXPECT_EQ(ReduceAreaAverage(Dots(rows), {1, c.heightPercent}),
                      Dots({inked == c.leastInkPercent ? "#" : "."}))
                << c.heightPercent;
        }
}

TEST(Reduce, SolidInkStaysSolidUpToItsEdgesAtEveryPercentage) {
    const DotRows solid = Dots(std::vector(100, std::string(200, '#')));
    for (int percent = 1; percent <= 100; ++percent) {
        const DotRows reduced = ReduceAreaAverage(solid, {percent, 101 - percent});
        EXPECT_NEAR(reduced.size.width, 2 * percent, 1);
        EXPECT_EQ(reduced, Dots(std::vector(reduced.size.height, std::string(reduced.size.width, '#')))) << percent;
    }
}

}  // namespace
