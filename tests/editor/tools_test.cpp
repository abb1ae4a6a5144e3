// What the drawing tools show while they run, what they remember, and how they bear a shortage of memory.
#include "editor/drawing/spline.h"
#include "editor/windows/mapping.h"
#include "framework/input/pointer.h"
#include "tests/editor/block_session.h"
#include "tests/support/failures.h"

namespace {

// Picks both ends and, with the right button, the corner between them, since a right click adds a
// corner and keeps the chain open.
BlockSession& Arch(BlockSession& s) { return s.Pick({4, 0}).Pick({10, 9}, Button::Right).Pick({16, 0}); }

TEST(Tools, PreviewInvertsEveryCellOfTheChainOnceAndFollowsBackspace) {
    BlockSession s;
    Frame plain;
    const auto previews = [&](std::vector<Point> expected) {
        // expected is copied because the step outlives the call, while plain is taken by
        // reference, as an earlier step fills it during the run. A cell inverted twice would look
        // plain again and be missing from the list; (2, 0), where two segments join, tests that.
        return [&, expected] {
            const Frame now = CaptureFrame();
            std::vector<Point> inverted;
            for (Point pixel{-2, -2}; pixel.y < 9; ++pixel.y)
                for (pixel.x = -2; pixel.x < 9; ++pixel.x)
                    if (const Point at = PixelToCell(pixel, *CurrentWindow()); now.At(at) != plain.At(at))
                        inverted.push_back(pixel);
            EXPECT_EQ(inverted, expected);
        };
    };
    s.Type("tl").Pick({0, 0}).Then([&] { plain = CaptureFrame(); });
    s.GoTo({5, 2}).Then(previews({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    s.Pick({2, 0}, Button::Right).GoTo({2, 2}).Then(previews({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    s.Key(KEY_BACKSPACE).Then(previews({}));
    s.Then([] { EXPECT_EQ(ScreenToPixel(PointerPosition(), *CurrentWindow()), Point{}); });
    // With no corner left to take back, Backspace moves the start of the chain to the pointer,
    // here (4, 4).
    s.GoTo({4, 4}).Key(KEY_BACKSPACE).GoTo({5, 4}).Then(previews({{4, 4}, {5, 4}}));
    s.Pick({5, 4}, Button::Right).Then([&] { EXPECT_THAT(s.host.tones, testing::IsEmpty()); });
    s.Pick({5, 4}, Button::Right).Then([&] { EXPECT_THAT(s.host.tones, testing::Not(testing::IsEmpty())); });
    s.Type("\x1b").Shows(LETTER_F).Play();
}

TEST(Tools, ThicknessCounterIncludesTheLineAndStartsAtOneAtAReducedZoom) {
    const auto counts = [](std::string count) {
        return [count] { EXPECT_THAT(ScreenText(), testing::ContainsRegex("THICK = +" + count)); };
    };
    for (const int y : {3, 4}) {
        BlockSession s({.zoom = {1, -1}});
        s.Type("tlot").Span({-10, y - 3}, {20, y}).Then(counts("1")).Type("\x1b").Play();
    }
    BlockSession s;
    // The pointer is three pixels below the line and the line itself counts, so the size is 4; the
    // sign tells the side.
    s.Type("tlot").Span({4, 5}, {8, 5}).GoTo({1, 2}).Then(counts("-4")).Type("\x1b");
    s.Then([] { EXPECT_FALSE(FindText("THICK")); }).Play();
}

TEST(Tools, LineAndSplineEachKeepTheirStyleButNotTheTension) {
    BlockSession s;
    Ink slack;
    Arch(s.Type("ts")).Then([&] { slack = InkOf(CurrentBuffer()); }).ChooseUndo();
    Arch(s.Type("tsos100\r")).Then([&] { EXPECT_NE(InkOf(CurrentBuffer()), slack); }).ChooseUndo();
    s.Type("tlor").Span({0, 3}, {2, 3}).Type("\r").Shows({{"#.", "##", "#."}}).ChooseUndo();
    // Neither the tension of 100 nor the line tool's erasing carries over, so this spline matches
    // the first one again.
    Arch(s.Type("ts")).Then([&] { EXPECT_EQ(InkOf(CurrentBuffer()), slack); });
    s.Type("tl").host.Sees("eRase").Type("\x1b");
    s.Play();
}

TEST(Tools, ThickSplineLiesOnThePickedSideWhateverItsLastStep) {
    for (const int rise : {0, 20, 36, 39}) {
        const Polyline corners{{10, 50 - rise}, {50, 50}, {90, 50 + rise}};
        const Polyline samples = SampleSpline(corners, {}, [](int) {}).samples;
        DotRows dots{Size{104, 104}};
        Sheet sheet(SpanOf(dots), RectAt({}, dots.size));
        DrawSegments(samples, EdgeMode::Thick, ThicknessAlongSpline(6, corners, samples), sheet);
        // The raster counts rows from the top, so y = 54 and 55 become rows 49 and 48. They lie
        // within the thickness of 6 above the corner (50, 50), whereas (50, 47) is on the other
        // side.
        EXPECT_TRUE(RasterHasInk({48, 52, 103 - 55, 103 - 54}, RasterInit(13, 104, dots.bytes))) << rise;
        EXPECT_TRUE(sheet.IsBlank({50, 47})) << rise;
    }
}

// Esc answers whatever the shortage has brought up. At this zoom, clicks that the tool no longer takes draw nothing.
TEST(Tools, WithEachAllocationRefusedInTurnTheLetterCanBeHadBack) {
    WithEachFailure(
        [](const Failure& failure) {
            BlockSession s({.zoom = {0, 0}});
            // Armed once the tool has been chosen, so that the allocations made in starting the
            // session are not refused.
            s.Type("ts").Then([&] { failure.Arm(s.host); });
            Arch(s).Type("\x1b\x1b");
            bool failed = false;
            s.Then([&] {
                failed = s.host.Failed();
                s.host.Fail(Operation::Allocation, 0);
                ExpectWindowsAsRedrawn();
                // Whether the spline was drawn depends on which allocation was refused, so the
                // undo keys are queued from here, and only if the letter has changed. The refusal
                // is lifted by then.
                if (InkOf(CurrentBuffer()) != LETTER_F)
                    for (const char key : {'s', 'u'})
                        QueueInput(Keystroke{key});
            });
            s.Shows(LETTER_F).Play();
            return failed;
        },
        {Operation::Allocation});
}

}  // namespace
