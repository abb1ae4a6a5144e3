#include <gtest/gtest.h>

#include "framework/dialogs/rubber_box.h"
#include "framework/input/pointer.h"
#include "framework/screen/draw.h"
#include "platform/scaler.h"
#include "tests/framework/test_hooks.h"
#include "tests/support/scripted_host.h"

namespace {

using namespace std::chrono_literals;
using Codes = std::vector<CommandCode>;

constexpr ButtonChange LEFT_DOWN{Button::Left, true}, LEFT_UP{Button::Left, false};
constexpr ButtonChange RIGHT_DOWN{Button::Right, true}, RIGHT_UP{Button::Right, false};

struct Events : testing::Test {
    // The events that come of changes which all arrive at once.
    Codes Burst(std::initializer_list<InputChange> changes, Chord chord = Chord::Cancels) {
        std::ranges::for_each(changes, QueueInput);
        Codes codes;
        while (InputQueued() || KeyWaiting())
            codes.push_back(NextEvent(Arrows::MovePointer, chord));
        return codes;
    }

    ScriptedHost host;
    ScopeGuard screen = OpenTestScreen();
};

using RubberBox = Events;

}  // namespace

TEST_F(Events, KeysAreMappedByTheirShiftFlags) {
    const std::pair<Keystroke, CommandCode> cases[] = {
        {{KEY_ESC}, EV_ABORT},
        {{'8'}, '8'},
        {{'8', FLAG_LEFT_SHIFT | FLAG_RIGHT_SHIFT}, 0x0300},
        {{'6', FLAG_RIGHT_SHIFT}, 0x0500},
        {{'A', FLAG_LEFT_SHIFT}, 'A'},
        {{KEY_ENTER, FLAG_RIGHT_SHIFT}, KEY_HELP_TOGGLE},
        {{KEY_ENTER, FLAG_RIGHT_SHIFT | FLAG_SCROLL_LOCK}, KEY_ENTER},
        {{KEY_LEFT, FLAG_SCROLL_LOCK}, 0x0C00},
    };
    for (const auto& [key, code] : cases)
        EXPECT_EQ(Burst({key}), Codes{code});
    EXPECT_EQ(PointerPosition(), (Point{320, 240}));
}

TEST_F(Events, ArrowsMoveThePointerUnlessKept) {
    const auto step = UsePointerStep({8, 3});
    EXPECT_EQ(Burst({Keystroke{KEY_LEFT}, Keystroke{KEY_DOWN}}), (Codes{EV_NONE, EV_NONE}));
    host.Key(KEY_UP);
    EXPECT_EQ(NextEvent(Arrows::AreKeys), KEY_UP);
    EXPECT_EQ(PointerPosition(), (Point{312, 243}));
}

TEST_F(Events, ABurstKeepsEveryKeyAndClickInOrder) {
    EXPECT_EQ(
        Burst({Keystroke{'a'}, Point{5, 6}, LEFT_DOWN, LEFT_UP, LEFT_DOWN, LEFT_UP, Keystroke{'b'}, Point{7, 8},
               RIGHT_DOWN, RIGHT_UP}),
        (Codes{'a', EV_NONE, EV_LEFT_HELD, EV_LEFT, EV_LEFT_HELD, EV_LEFT, 'b', EV_NONE, EV_RIGHT_HELD, EV_RIGHT}));
    EXPECT_EQ(LastLeftRelease(), (Point{5, 6}));
    EXPECT_TRUE(host.tones.empty());
}

TEST_F(Events, AKeyStruckWithAButtonHeldIsDropped) {
    EXPECT_EQ(Burst({LEFT_DOWN, Keystroke{'a'}, LEFT_UP}), (Codes{EV_LEFT_HELD, EV_LEFT_HELD, EV_LEFT}));
    EXPECT_EQ(host.tones, (std::vector<Tone>{{4000, 2}}));
}

TEST_F(Events, TheChordCancelsOnceBothButtonsAreUpAndSparesTheNextClick) {
    EXPECT_EQ(Burst({LEFT_DOWN, RIGHT_DOWN, LEFT_UP, Keystroke{'a'}, RIGHT_UP, LEFT_DOWN, LEFT_UP}),
              (Codes{EV_LEFT_HELD, EV_ABORT, 'a', EV_LEFT_HELD, EV_LEFT}));
    EXPECT_TRUE(*VisibleMouseShape() == ARROW_POINTER);
    EXPECT_EQ(Burst({LEFT_DOWN, RIGHT_DOWN, LEFT_UP, RIGHT_UP}, Chord::Ignored),
              (Codes{EV_LEFT_HELD, EV_LEFT_HELD, EV_LEFT, EV_RIGHT}));
}

TEST_F(Events, OnlyLongWorkIsAborted) {
    NextEvent();
    QueueInput(Keystroke{KEY_ESC});
    EXPECT_FALSE(AbortRequested());
    host.Sleep(1s);
    SetAbortPolling(false);
    EXPECT_FALSE(AbortRequested());
    SetAbortPolling(true);
    EXPECT_TRUE(AbortRequested());
    EXPECT_FALSE(AbortRequested());
}

TEST_F(Events, ABreakAsksTheEditor) {
    int breaks = 0;
    testHooks.onBreak = [&] { ++breaks; };
    const auto handler = InstallBreakHandler();
    EXPECT_EQ(Burst({Break{}, Keystroke{'a'}}), (Codes{EV_NONE, 'a'}));
    EXPECT_EQ(breaks, 1);
}

TEST(Pointer, WithoutAMouseItIsDrawnOnTheScreen) {
    // The image begins at (1, 1) from the pointer. On planar screens its rim has the background's colour.
    const struct {
        const char* adapter;
        Rect atTopLeft, atBottomRight;
    } cases[] = {{"vga", {2, 10, 2, 16}, {631, 631, 479, 479}},
                 {"ega-mono", {2, 10, 2, 16}, {631, 631, 349, 349}},
                 {"hercules", {1, 11, 1, 16}, {710, 712, 346, 347}}};
    for (const auto& [adapter, atTopLeft, atBottomRight] : cases) {
        ScriptedHost host;
        host.hasMouse = false;
        const auto screen = OpenTestScreen(adapter);
        PointerHide();
        const Frame blank = CaptureFrame();
        PointerHide();
        PointerShow();
        EXPECT_TRUE(CaptureFrame() == blank);
        PointerShow();

        PointerMoveTo({-5, -5});
        EXPECT_EQ(ChangedArea(blank, CaptureFrame()), atTopLeft) << adapter;
        PointerMoveTo({9999, 9999});
        EXPECT_EQ(PointerPosition(), (Point{ScreenWidth() - 2, ScreenHeight() - 2}));
        EXPECT_EQ(ChangedArea(blank, CaptureFrame()), atBottomRight) << adapter;
    }
}

TEST_F(RubberBox, MoveBoxFollowsThePointerWithinItsLimits) {
    const Frame blank = CaptureFrame();
    Rect box{100, 139, 100, 119};
    host.Key(KEY_RIGHT).Key(KEY_INSERT).Then([&] {
        EXPECT_EQ(ChangedArea(blank, CaptureFrame()), (Rect{108, 147, 100, 119}));
    });
    host.Click({639, 0});
    EXPECT_EQ(MoveBox(box, {2, 600, 13, 400}, RightButton::Ignored), EV_LEFT);
    EXPECT_EQ(box, (Rect{561, 600, 13, 32}));

    host.Key(KEY_INSERT).MoveTo({0, 0});
    EXPECT_EQ(MoveBox(box, ScreenRect(), RightButton::Allowed), EV_RIGHT);
    EXPECT_EQ(NextEventAt().position, Point{});
    EXPECT_TRUE(CaptureFrame() == blank);
}

TEST_F(RubberBox, DefineBoxSpansReanchorsAndStepsCorners) {
    const Frame blank = CaptureFrame();
    const auto define = [] { return DefineBox({100, 100}, "TITLE", "it"); };
    host.Click({40, 30});
    EXPECT_EQ(define(), (Rect{40, 100, 30, 100}));
    host.Click({200, 210}, Button::Right).Key(KEY_RIGHT).Key(KEY_UP).Key(KEY_ENTER);
    EXPECT_EQ(define(), (Rect{200, 208, 202, 210}));
    host.MoveTo({200, 200}).Key(KEY_TAB).Key(KEY_LEFT).Key(KEY_SHIFT_TAB).Key(KEY_RIGHT).Key(KEY_ENTER);
    EXPECT_EQ(define(), (Rect{92, 208, 100, 200}));
    host.Key('x').Key(KEY_ESC);
    EXPECT_EQ(define(), std::nullopt);
    EXPECT_EQ(host.tones.size(), 1u);
    EXPECT_TRUE(CaptureFrame() == blank);
}
