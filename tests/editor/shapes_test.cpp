// The pixels that the drawing tools cover.
#include <cmath>

#include "editor/drawing/curves.h"
#include "editor/drawing/seed_fill.h"
#include "editor/drawing/spline.h"
#include "tests/editor/block_session.h"

namespace {

using Rows = std::vector<std::string>;

// A small sheet from a picture whose bottom left pixel is (0, 0).
struct Page {
    explicit Page(const Rows& rows) : dots(CharOfPicture({.rows = rows}).dots) {}

    Rows Picture() const {
        // Dot counts rows from the top, as the strings are listed, while the sheet counts y from
        // the bottom. In a page 5 high, row 1 holds y = 3.
        Rows rows(dots.size.height, std::string(dots.size.width, '.'));
        for (int y = 0; y < dots.size.height; ++y)
            for (int x = 0; x < dots.size.width; ++x)
                rows[y][x] = dots.Dot(x, y) ? '#' : '.';
        return rows;
    }

    DotRows dots;
    // Has to stay below dots, which its initializer reads. Drawing on the sheet changes dots, and
    // so Picture sees the result.
    Sheet sheet{SpanOf(dots), RectAt({}, dots.size)};
};

Polyline Curve(const Polyline& corners, SplineSettings settings) {
    return SampleSpline(corners, settings, [](int) {}).samples;
}

TEST(Lines, ThicknessStaysOnOneSideRoundCornersAndIsCutAtTheEdge) {
    Page page(Rows(6, "......."));
    // The extra pixel lies to the left of travel: x = 0 going up, y = 5 going right, x = 6 going
    // down. The outer corners (0, 5) and (6, 5) stay blank, and the part below y = 0 is cut off.
    DrawSegments(Polyline{{1, -9}, {1, 4}, {5, 4}, {5, 1}}, EdgeMode::Thick, 1, page.sheet);
    EXPECT_EQ(page.Picture(), (Rows{".#####.", "#######", "##...##", "##...##", "##...##", "##....."}));
}

TEST(Splines, PassThroughTheirCornersAndStraightenUnderTension) {
    const Polyline corners{{-30, -60}, {100, -60}, {100, 70}};
    const auto bulge = [&](double tension) {
        const Polyline curve = Curve(corners, {.tension = tension});
        EXPECT_THAT(curve, testing::IsSupersetOf(corners));
        EXPECT_EQ(std::ranges::adjacent_find(curve), curve.end());
        return std::ranges::max(curve, {}, &Point::x).x - 100;
    };
    EXPECT_GT(bulge(0), 5);
    EXPECT_LE(bulge(100), 1);
    EXPECT_EQ(Curve(corners, {.intervals = -7}).size(), 4);
}

TEST(Splines, TakeAnyNumberOfCornersUnderAnyTension) {
    Polyline corners;
    // The corners zigzag between x = 0 and 1 until the last one jumps to 791, so one very long
    // span follows many short ones. The bounds below let samples stray by no more than two pixels.
    for (int n = 0; n < 300; ++n)
        corners.push_back({n % 2 + (n == 299 ? 790 : 0), n});
    for (const Point sample : Curve(corners, {.tension = 100}))
        ASSERT_TRUE((Rect{-2, 792, -2, 301}.Contains(sample))) << sample.x << ", " << sample.y;
}

TEST(Curves, StayWithinAPixelOrTwoOfTheTrueShape) {
    for (const Point pixel : CirclePixels({10, -20}, 300))
        ASSERT_NEAR(std::hypot(pixel.x - 10, pixel.y + 20), 300, 0.6);

    // Half axes of 50 and 30 put the foci 40 from the centre, along the slope 3 / 4.
    const std::vector<Point> ellipse = EllipsePixels({{60, 70}, {140, 130}}, {82, 124});
    EXPECT_GT(ellipse.size(), 200);
    for (const Point pixel : ellipse)
        ASSERT_NEAR(std::hypot(pixel.x - 68, pixel.y - 76) + std::hypot(pixel.x - 132, pixel.y - 124), 100, 3.5);
    EXPECT_THAT(EllipsePixels({{4, 4}, {5, 4}}, {4, 4}), testing::ElementsAre(Point{4, 4}));
}

TEST(Fill, CoversTheEnclosedAreaWithThePatternAnchoredAtTheSeed) {
    const Rows outline{"#######..", "#.....#..", "#.###.#..", "#.#.#..#.", ".......#."};
    Page solid(outline), patterned(outline), stripes({".#", "#."});
    // The fill goes down column 1, runs along the bottom row and climbs back into the pocket at
    // (3, 1), but does not slip diagonally from (6, 1) to (7, 2).
    SeedFill({1, 3}, std::nullopt, solid.sheet, [] { return false; });
    EXPECT_EQ(solid.Picture(), (Rows{"#######..", "#######..", "#######..", "########.", "########."}));
    // The pattern's bottom left dot falls on the seed, so ink goes where the offsets in x and y
    // add up to an even number, also to the left of the seed and below it.
    SeedFill({1, 3}, ViewOf(stripes.dots), patterned.sheet, [] { return false; });
    EXPECT_EQ(patterned.Picture(), (Rows{"#######..", "##.#.##..", "#.###.#..", "######.#.", "#.#.#.##."}));
}

TEST(Fill, TakesItsPatternFromTheBitmapOrTheClipboardAndKeepsIt) {
    const auto framed = [](const std::string& inside) {
        return Ink{{"###.......", "#...######", "##..#" + inside + "#", "#...######"}};
    };
    BlockSession s;
    s.Type("tb").Span({4, 0}, {9, 2});
    s.Type("tf").Pick({5, 1}).Shows(framed("####")).ChooseUndo().Shows(framed("...."));
    // The pattern "#." starts at the picked pixel: from x = 5 it gives "#.#.", and from x = 6, in
    // the next line, ".#.#".
    s.Type("tf").Pick({0, 0}, Button::Right).Span({0, 0}, {1, 0}).Pick({5, 1}).Shows(framed("#.#.")).ChooseUndo();
    s.Type("tf").Pick({6, 1}).Shows(framed(".#.#")).ChooseUndo();
    s.Type("ec").Span({0, 1}, {2, 1}).Type("tfc").Pick({5, 1}).Shows(framed("##.#")).ChooseUndo();
    s.Type("tfb").Pick({5, 1}).Shows(framed("####"));
    s.Play();
}

}  // namespace
