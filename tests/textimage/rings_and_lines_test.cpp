/*
 * Draws rings, arcs and radial lines with the entry function of rolvcir4 and checks the dots read
 * back from the TIFF. Shapes are tested against geometry or against another call that must give
 * the same dots. Each test needs its own Sandbox first, because Drawn writes out.tif to the
 * current folder.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "fontfiles/formats/tiff.h"
#include "platform/format.h"
#include "platform/text.h"
#include "tests/support/sandbox.h"
#include "tests/textimage/images.h"
#include "textimage/measures.h"
#include "textimage/programs.h"

namespace {

using testing::HasSubstr;

// Radius, thickness, direction, extent and reference offset.
Image Drawn(const std::string& values) {
    // The values are split at single blanks, with the output name as the last argument.
    EXPECT_EQ(RunEntry(RingsAndLinesMain, Split(values + " out.tif", ' ')).status, 0) << values;
    return ReadImage("out.tif");
}

TEST(Rings, AreSolidBetweenTheirRadii) {
    Sandbox sandbox;
    // Radii 50 to 58 have their middle at 54, so ink reaches 4 to either side; dots between 3.4
    // and 4.6 may fall either way.
    const Image ring = Drawn("50 9 0 360 0");
    for (int y = -60; y <= 60; ++y)
        for (int x = -60; x <= 60; ++x)
            if (const double off = std::abs(std::hypot(x, y) - 54); off < 3.4 || off > 4.6) {
                ASSERT_EQ(ring.Has(x, y), off < 4) << x << ' ' << y;
            }
    // A negative thickness grows inwards, from 58 to 50, and an extent above 360 is a whole ring.
    EXPECT_EQ(Drawn("58 -9 0 360 0"), ring);
    EXPECT_EQ(Drawn("50 9 77 500 0"), ring);
}

TEST(Rings, AnArcIsThatPartOfTheCircle) {
    Sandbox sandbox;
    const Image circle = Drawn("100 1 0 360 0");
    for (const int centre : {0, 45, 90, 135, 180, 200, 270, 315, -30, 450})
        for (const int extent : {40, 90, 180, 200, 300}) {
            const Image arc = Drawn(Format("100 1 %d %d 0", centre, extent));
            for (const auto& [x, y] : circle.dots) {
                // Angles run clockwise from the top, as y points down. The remainder folds the
                // difference into -180 to 180, so 450 counts as 90.
                const double inside = extent / 2.0 - std::abs(std::remainder(Degrees(std::atan2(x, -y)) - centre, 360));
                // A box cannot cut exactly where the circle runs almost along an axis.
                if (std::abs(inside) > 9) {
                    ASSERT_EQ(arc.Has(x, y), inside > 0) << centre << ' ' << extent << " at " << x << ' ' << y;
                }
            }
        }
    EXPECT_EQ(Drawn("100 1 0 90 0").Bounds(), (Rect{-70, 70, -100, -71}));
    EXPECT_EQ(Drawn("100 1 270 180 0").Bounds(), (Rect{-100, 0, -100, 100}));
}

TEST(Rings, OnlyThoseBeyondTheCentreAreDrawn) {
    Sandbox sandbox;
    const Image rings = Drawn("1 3 0 360 0");
    ASSERT_FALSE(rings.dots.empty());
    // This band runs from -1 to 3, and only its part from 1 to 3 is drawn.
    EXPECT_EQ(Drawn("-1 5 0 360 0"), rings);
    EXPECT_EQ(Drawn("-2 5 90 180 0"), Drawn("1 2 90 180 0"));
    for (const std::string values : {"-5 1 0 360", "-1 -3 0 360", "0 1 0 360"}) {
        EXPECT_EQ(RunEntry(RingsAndLinesMain, Split(values + " 0 out.tif", ' ')).status, 0) << values;
        EXPECT_EQ(TiffOpen(FileBytes("out.tif")).size, TIFF_BLANK_SIZE) << values;
        EXPECT_THAT(ReadImage("out.tif").dots, testing::IsEmpty()) << values;
    }
}

// An extent of zero or less draws a line as wide as that number, at least one dot: -4 covers -1 to
// 2. The last value moves the line sideways.
TEST(RadialLines, AlongTheAxes) {
    Sandbox sandbox;
    const struct {
        const char* values;
        Rect dots;
    } cases[] = {
        {"100 50 90 -5 0", {100, 149, -2, 2}},    {"100 50 90 -4 0", {100, 149, -1, 2}},
        {"100 50 270 -4 0", {-149, -100, -1, 2}}, {"100 50 0 -4 0", {-1, 2, -149, -100}},
        {"100 50 180 0 0", {0, 0, 100, 149}},     {"100 50 360 0 0", {0, 0, -149, -100}},
        {"-20 41 90 0 0", {-20, 20, 0, 0}},       {"100 50 90 -1 30", {100, 149, -30, -30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.values), ImageOf({c.dots})) << c.values;
}

TEST(RadialLines, AWideSlantedOneKeepsItsCorners) {
    Sandbox sandbox;
    const Image line = Drawn("100 50 75 -99 0");
    // The outer right corner is at 149 * sin(75) + 49 * cos(75) = 156.6, which gives the 156.
    EXPECT_EQ(line.Bounds(), (Rect{83, 156, -85, 22}));
    EXPECT_TRUE(std::ranges::includes(line.dots, ImageOf({{110, 130, -50, -10}}).dots));
}

TEST(Rings, ImpossibleOnesAreRefused) {
    Sandbox sandbox;
    for (const std::string values : {"40000 1 0 360", "1e30 1 0 360", "nan 1 0 360", "9 inf 0 360", "9 1 nan 90",
                                     "9 1 0 -1e12", "9 -99999 90 0"}) {
        PutFile("out.tif", "old");
        PutFile("ROLVERR.LOG", "");
        EXPECT_EQ(RunEntry(RingsAndLinesMain, Split(values + " 0 out.tif", ' ')).status, 1) << values;
        EXPECT_THAT(TextOf("ROLVERR.LOG"), HasSubstr("**** Error(rolvcir4): ")) << values;
        EXPECT_EQ(FileText("out.tif"), "old");
    }
}

}  // namespace
