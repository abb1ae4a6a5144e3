// Each part of a window and the WINDOW menu, worked by mouse and by keys.

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_commands.h"
#include "editor/drawing/edit_ops.h"
#include "editor/windows/mapping.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/view.h"
#include "editor/windows/window_manager.h"
#include "framework/input/pointer.h"
#include "tests/editor/editor_fixture.h"

namespace {

// Rect lists left, right, top, bottom. The frame takes 7 dots at each side, 12 at the top and 5 at
// the bottom.
constexpr Rect OUTER{20, 433, 30, 226}, AREA{27, 426, 42, 221};  // 100 by 45 cells of 4 by 4
constexpr Point MIDDLE{226, 131}, DESKTOP{620, 440};
constexpr Point TOP_BAR{200, 35}, LEFT_CORNER{22, 224}, RIGHT_CORNER{430, 224};
constexpr Point OnBottomBar(int along) { return {AREA.x0 + along, AREA.y1 + 3}; }
constexpr Point OnLeftBar(int along) { return {AREA.x0 - 3, AREA.y0 + along}; }
// On a bar in full view tick 4 stands for the present zoom, and each tick above or below it for
// one more or less.
constexpr Point OnZoomTick(int tick) { return {AREA.x1 + 3, AREA.y0 + 19 * tick + 2}; }

// Both cover the first window from column 300 and row 150 on, and leave TOP_BAR and MIDDLE free.
const std::string COVERING_A = "WINDOW 300 600 150 300 65 2 2\n", COVERING_B = "WINDOW 300 600 150 300 66 2 2\n";

EditWindow& First() { return *WindowTable().at(0); }
Point PixelUnderPointer() { return ScreenToPixel(PointerPosition(), First()); }

int InkIn(Rect box) {
    int count = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x)
            count += EditGetPixel({x, y}, *First().buffer);
    return count;
}

// One window on 'A' in a roomy bitmap, and any others in front of it.
struct Session : EditorSession {
    // Test bodies only queue steps, and none runs before Play. This one is queued first, so the
    // others find the larger bitmap.
    Session() {
        host.Then([] {
            ASSERT_TRUE(ResizeEditBuffer({320, 320}, *First().buffer, KeepInk::Yes));
            RedrawViews(*First().buffer);
        });
    }

    // Must come last in a test, since Edit plays what has been queued. Windows in otherWindows
    // follow the first one in the file and so lie in front of it.
    void Play(const std::string& otherWindows = "", const std::string& option = "") {
        PutFile("my.cfg", ConfigWith(Format("WINDOW %d %d %d %d 65 4 4\n", OUTER.x0, OUTER.x1, OUTER.y0, OUTER.y1) +
                                     otherWindows));
        Arguments arguments{"test.fon", "/cmy.cfg"};
        if (!option.empty())
            arguments.push_back(option);
        host.Then(ExpectWindowsAsRedrawn);
        Edit(arguments);
    }

    // Box and count are copied because the step runs after this call has returned.
    ScriptedHost& ExpectInk(Rect box, int count) {
        return host.Then([=] { EXPECT_EQ(InkIn(box), count) << box.x0 << ", " << box.y0; });
    }
    ScriptedHost& ExpectZoom(Zoom zoom) {
        return host.Then([=] { EXPECT_EQ(std::pair(First().zoom.x, First().zoom.y), std::pair(zoom.x, zoom.y)); });
    }
    // Since the last time.
    ScriptedHost& ExpectBeep(bool beeped) {
        // The exchange empties the list, so the next check hears only later tones.
        return host.Then([=, this] { EXPECT_EQ(!std::exchange(host.tones, {}).empty(), beeped); });
    }
};

struct WindowParts : testing::Test, Session {};

}  // namespace

TEST_F(WindowParts, PencilAndBrushDrawAndErase) {
    ClickPixel({20, 10}).host.Sees("A 20, 10");
    ExpectInk({15, 25, 5, 15}, 1);
    ClickPixel({20, 10}, Button::Right);
    ExpectInk({15, 25, 5, 15}, 0).Type("wb4\r4\r");
    ClickPixel({20, 10}).host.Then([] { EXPECT_EQ(*VisibleMouseShape(), BRUSH_POINTER); });
    // A 4 by 4 brush at 20, 10 reaches two pixels left and down but one right and up.
    ExpectInk({18, 21, 8, 11}, 16);
    // After the * the tool is a single pixel again: Delete takes one of the 16, Insert puts it
    // back.
    ExpectInk({15, 25, 5, 15}, 16).Type("*").Key(KEY_DELETE);
    ExpectInk({15, 25, 5, 15}, 15).Key(KEY_INSERT);
    ExpectInk({15, 25, 5, 15}, 16);
    ExpectBeep(false);
    Play();
}

TEST(Pencil, AStrokeDoesNotDependOnHowManyMovesAreReported) {
    // The same 28 steps come as 28, four or one move, so the pixels between reported places must
    // be filled in. The counted box starts at column 10, clear of the 'A'.
    for (const int stride : {1, 7, 28}) {
        Session session;
        session.PointAtPixel({12, -10}).host.Press();
        for (int along = stride; along <= 28; along += stride)
            session.PointAtPixel({12 + along, along - 10});
        session.host.Release().Then([] {
            for (int along = 0; along <= 28; ++along)
                EXPECT_TRUE(EditGetPixel({12 + along, along - 10}, *First().buffer)) << along;
        });
        session.ExpectInk({10, 50, -20, 25}, 29);
        session.Play();
    }
}

TEST_F(WindowParts, ADragThatStraysPaintsOnlyWhatShows) {
    // Called from inside a step, because the window it reads exists only while the script runs.
    const auto row = [](int screenY) { return ScreenToPixel({0, screenY}, First()).y; };
    host.MoveTo({AREA.x0 + 241, 60})
        .Press()
        .MoveTo({600, 60})
        .MoveTo({600, 170})
        .MoveTo({AREA.x0 + 241, 170})
        .Release();
    host.Then([&] {
        // 241 dots in is column 60 of 100, which leaves 40 up to the frame. On the lower row the
        // window in front starts at dot 300, inside column 68, so columns 60 to 68 are painted.
        EXPECT_EQ(InkIn({-200, 200, row(60), row(60)}), 40) << "up to the frame";
        EXPECT_EQ(InkIn({-200, 200, row(170), row(170)}), 9) << "from the window in front";
    });
    // A drag that began in the view does not zoom when it ends on the zoom bar.
    host.Drag({AREA.x0 + 241, 80}, OnZoomTick(1));
    ExpectZoom({4, 4});
    Play(COVERING_B);
}

TEST_F(WindowParts, LatchesPaintWithoutAButtonUntilThePointerLeaves) {
    PointAtPixel({20, 10}).host.Type("+").Sees("DRAW");
    PointAtPixel({30, 10});
    ExpectInk({10, 50, 10, 10}, 11).Key(KEY_DELETE);
    ExpectBeep(true).Type("-").Sees("ERASE");
    PointAtPixel({26, 10});
    // Going back from column 30 to 26 erases five pixels, both ends included, and leaves 6 of the
    // 11.
    ExpectInk({10, 50, 10, 10}, 6).MoveTo(DESKTOP).Then([] { EXPECT_FALSE(FindText("ERASE")); });
    PointAtPixel({20, 10});
    ExpectInk({10, 50, 10, 10}, 6);
    Play();
}

TEST_F(WindowParts, AReducedViewCannotBeDrawnIn) {
    host.MoveTo(MIDDLE).Key(AltKey('q')).Type("wp-1\r2\r").MoveTo(MIDDLE).Sees("You cannot");
    // At zoom -1 a dot stands for three pixels across, so a click names no single pixel and is
    // refused with a tone.
    ExpectZoom({-1, 2}).Click({AREA.x0 + 220, 100}).Then([] { EXPECT_FALSE(First().buffer->modified); });
    ExpectBeep(true).Key(KEY_HOME).Sees("[L] Draw").Key(AltKey('q'));
    ExpectZoom({40, 20}).Key(KEY_CTRL_HOME);
    // The whole bitmap: 320 columns fit into 400 dots once, but 320 rows in 180 dots need two to a
    // dot, which is zoom 0.
    ExpectZoom({1, 0}).Type("7");
    ExpectZoom({1, 1});
    Play();
}

TEST(Scrolling, ByKeysAndBars) {
    const auto key = [](Point at, int code, int flags = 0) {
        return [=](ScriptedHost& h) { h.MoveTo(at).Key(code, flags); };
    };
    const struct {
        std::function<void(ScriptedHost&)> steps;
        // In bitmap pixels, y growing upwards. A page is the view less one row or column, so 45
        // rows move by 44; scroll lock halves that, 99 to 49. On the bars the distance from the
        // left or top end counts: 40 dots at zoom 4 are 10 pixels.
        Point pan;
    } cases[] = {
        {key(MIDDLE, KEY_PAGE_UP), {0, 44}},
        {key(MIDDLE, KEY_PAGE_DOWN), {0, -44}},
        {key(MIDDLE, KEY_CTRL_LEFT), {-99, 0}},
        {key(MIDDLE, KEY_CTRL_RIGHT), {99, 0}},
        {key(MIDDLE, KEY_UP, FLAG_SCROLL_LOCK), {0, 22}},
        {key(MIDDLE, KEY_DOWN, FLAG_SCROLL_LOCK), {0, -22}},
        {key(MIDDLE, KEY_LEFT, FLAG_SCROLL_LOCK), {-49, 0}},
        {key(MIDDLE, KEY_RIGHT, FLAG_SCROLL_LOCK), {49, 0}},
        {[](auto& h) { h.MoveTo(MIDDLE).Key(CtrlKey('d')).Type("5\r-7\r"); }, {5, -7}},
        {[](auto& h) { h.MoveTo(MIDDLE).Key(CtrlKey('d')).Type("5000\r0\r"); }, {0, 0}},
        {[](auto& h) { h.MoveTo(MIDDLE).Key(CtrlKey('a')).Type("0\r0\r"); }, {46, 19}},
        {key(OnBottomBar(40), KEY_ENTER), {-10, 0}},
        {key(OnBottomBar(40), KEY_INSERT), {10, 0}},
        {key(OnLeftBar(20), KEY_ENTER), {0, 5}},
        {key(OnLeftBar(20), KEY_INSERT), {0, -5}},
        {[](auto& h) { h.Click(OnBottomBar(80), Button::Right); }, {20, 0}},
        {[](auto& h) {
             h.Drag(OnBottomBar(200), {0, 400});
         },
         {0, 0}},
        {[](auto& h) {
             // The place of release counts, not the start: 12 dots down are 3 pixels, even 50 dots
             // beside the bar.
             h.Drag(OnLeftBar(100), OnLeftBar(12) + Point{50, 0});
         },
         {0, 3}},
        {key(OnBottomBar(300), 'j'), {85, 0}},
        {[](auto& h) { h.MoveTo(OnLeftBar(45)).Press().Press(Button::Right).Release().Release(Button::Right); },
         {0, 79}},
    };
    for (const auto& c : cases) {
        Session session;
        Rect before;
        session.host.Then([&] { before = First().shown; });
        // Only queues the case's steps, which so run between the two readings of the view.
        c.steps(session.host);
        session.host.Then([&] {
            const Point pan{First().shown.x0 - before.x0, First().shown.y0 - before.y0};
            EXPECT_EQ(std::pair(pan.x, pan.y), std::pair(c.pan.x, c.pan.y)) << "case " << &c - cases;
        });
        session.Play();
    }
}

TEST_F(WindowParts, PixelKeys) {
    const auto expectAt = [this](Point pixel) -> auto& {
        return host.Then([=] { EXPECT_EQ(PixelUnderPointer(), pixel); });
    };
    PointAtPixel({3, 4}).host.Type("M");
    // From 3, 4 to 6, 8 the distance is 5. The d makes 6, 8 the origin, so A with 5 and 5 goes to
    // 11, 13, while D counts from the pointer: 11 - 1, 13 - 3.
    PointAtPixel({6, 8}).host.Sees("M 5").Type("d").Key(KEY_RIGHT).Sees("D 1, 0").Type("A5\r5\r");
    expectAt({11, 13}).Type("D-1\r-3\r");
    expectAt({10, 10}).Key(AltKey('d')).Sees("D 6, 8").Key(AltKey('a')).Sees("A 10, 10").Type("a6");
    // The digits move in longer steps: 6 goes 25 columns right, 4 comes back, and 2 and 8 cancel
    // out.
    expectAt({35, 10}).Key('4', FLAG_LEFT_SHIFT).Type("28").Sees("A 10, 10");
    ExpectBeep(false).Type("A900\r0\r");
    expectAt({10, 10});
    ExpectBeep(true).Key(KEY_ESC);
    ExpectBeep(true);
    Play();
}

TEST_F(WindowParts, ViewKeysShowAPickedRange) {
    host.MoveTo(MIDDLE).Type("v");
    ExpectBeep(true).Key(ShiftFunctionKey(1)).Type("V");
    ClickPixel({0, 0}).ClickPixel({27, 12});
    // V fits the range into the other window, whose view is 287 by 134 dots: 28 columns and 13
    // rows go in at 10 by 10. The v below fits it into the first: 400 / 20 and 180 / 18.
    host.Then([] { EXPECT_EQ(WindowTable()[1]->zoom, (Zoom{10, 10})); });
    ExpectZoom({4, 4}).Type("v");
    ClickPixel({0, 0}).ClickPixel({19, 17});
    ExpectZoom({20, 10});
    Play(COVERING_A);
}

TEST_F(WindowParts, ZoomBar) {
    Frame plain;
    host.MoveTo(DESKTOP).Then([&] { plain = CaptureFrame(); }).MoveTo(OnZoomTick(4)).Then([&] {
        EXPECT_NE(CaptureFrame(), plain);
    });
    host.Type("sr")
        .MoveTo(DESKTOP)
        .Then([&] { EXPECT_TRUE(CaptureFrame() == plain) << "the ticks are gone"; })
        .Click(OnZoomTick(0));
    // Tick 0 gives 4 + 4, and tick 4 changes nothing. With h only the width follows tick 6, 8 - 2;
    // with v the key goes on to tick 7 and the height becomes 8 - 3.
    ExpectZoom({8, 8}).Click(OnZoomTick(4));
    ExpectZoom({8, 8}).Type("h").Click(OnZoomTick(6));
    ExpectZoom({6, 8}).Type("v").Key(KEY_DOWN).Key(KEY_ENTER);
    ExpectZoom({6, 5})
        .Type("b")
        .Click(OnZoomTick(8))
        .Click(OnZoomTick(8))
        .Click(OnZoomTick(8))
        .Sees("Minumum zoom out")
        .Type("\r");
    // Tick 8 takes off 4 each time, 6 by 5 to 2 by 1 to -2 by -3, and the third click is refused.
    // The right button asks for a centre, which must lie on the bitmap.
    ExpectZoom({-2, -3}).Click(OnZoomTick(0), Button::Right).Click({AREA.x0, AREA.y0}).Sees("bitmap.").Type("\r");
    // Worked out within the step, because the place of the pixel depends on the zoom reached by
    // then.
    host.Then([] { QueueInput(PixelToCell({40, 30}, First())); }).Key(KEY_ENTER);
    ExpectZoom({2, 1}).Then([] { EXPECT_NEAR(First().shown.Centre().x, 40, 4); });
    Play();
}

TEST_F(WindowParts, APartlyCoveredZoomBarZoomsBySingleSteps) {
    host.Click(OnZoomTick(0));
    // With the lower ticks hidden, a click near the top adds 1 instead of 4, and Insert takes 1
    // off.
    ExpectZoom({5, 5}).Key(KEY_INSERT).Key(KEY_INSERT);
    ExpectZoom({3, 3});
    Play(COVERING_B);
}

TEST_F(WindowParts, TopBarRaisesHidesAndCloses) {
    const auto expectFront = [this](int code) -> auto& {
        return host.Then([=] {
            EXPECT_EQ(CurrentWindow(), WindowStack().front());
            EXPECT_EQ(CurrentWindow()->buffer->code, code);
        });
    };
    host.Click(TOP_BAR);
    expectFront('A').Key(KEY_INSERT);
    expectFront('B').Key(KEY_ENTER);
    // The new pixel makes closing ask first. Escape keeps the window; at the second try y saves
    // and closes, and the other window becomes F1.
    ClickPixel({7, 0}).host.MoveTo(TOP_BAR).Key(KEY_ESC).Sees("Character 65 will be saved").Key(KEY_ESC);
    expectFront('A').MoveTo(TOP_BAR).Key(KEY_ESC).Type("y");
    expectFront('B')
        .Sees(
            "\x18"
            "F1")
        .Then([] {
            EXPECT_EQ(FindEditBuffer('A'), nullptr);
            EXPECT_EQ(Drawn('A').rows.back(), "#.....##");
        });
    Play(COVERING_B);
}

TEST(WindowHandlers, LeaveAWindowThatACommandHasClosed) {
    // Each pass closes the only window with the pointer over one of its parts, then presses Enter
    // on the same spot.
    for (const Point at : {MIDDLE, TOP_BAR, LEFT_CORNER, OnBottomBar(9), OnLeftBar(9), OnZoomTick(1)}) {
        Session session;
        session.host.MoveTo(at).Type("wcy").MoveTo(at).Key(KEY_ENTER).Then([] { EXPECT_EQ(CurrentWindow(), nullptr); });
        session.Play();
    }
}

TEST_F(WindowParts, CornersResizeAndMove) {
    const auto expectOuter = [this](Rect outer) -> auto& {
        return host.Then([=] { EXPECT_EQ(First().outer, outer); }).Then(ExpectWindowsAsRedrawn);
    };
    // A window needs 268 by 40 dots: column 286 makes 267, and 287 is wide enough, but row 68
    // makes only 39.
    host.Click(RIGHT_CORNER)
        .Click({286, 100})
        .Sees("not wide enough")
        .Type("\r")
        .Click({287, 68})
        .Sees("not tall enough");
    host.Type("\r").Key(KEY_ESC);
    expectOuter(OUTER).Click(LEFT_CORNER).Click({100, 406});
    expectOuter({100, 433, 30, 406});
    // Resizing keeps 100 by 45 pixels in view: 320 / 100 and 360 / 45 give 3 by 8. The right
    // button moves the window, 8 dots for each arrow key.
    ExpectZoom({3, 8}).Click({430, 404}, Button::Right).Key(KEY_RIGHT).Key(KEY_DOWN).Key(KEY_ENTER);
    expectOuter({108, 441, 38, 414}).Key(ShiftFunctionKey(1)).Type("wm").MoveTo({0, 0}).Key(KEY_ESC);
    expectOuter({108, 441, 38, 414}).Type("wm").Click({0, 0});
    // The window keeps its 334 by 377 dots and stops at column 2 and row 13 instead of 0, 0.
    expectOuter({2, 335, 13, 389});
    Play("WINDOW 150 420 100 300 66 2 2\n");
}

TEST_F(WindowParts, WindowsAreCreatedUpToFive) {
    const auto expectCount = [this](size_t count) -> auto& {
        return host.Then([=] { EXPECT_EQ(WindowTable().size(), count); });
    };
    host.Type("sc").Key(KEY_ESC).Type("sc\r").Sees("Enter new character").Key(KEY_ESC);
    expectCount(1).Type("sc\rB\r").Then([] { EXPECT_EQ(CurrentWindow()->outer, (Rect{7, 326, 18, 258})); });
    host.Type("sc")
        .Key(KEY_INSERT)
        .Click({50, 30})
        .Sees("too small")
        .Type("\r")
        .Key(KEY_INSERT)
        .Click({274, 57})
        .Type("h\r");
    host.Then([] { EXPECT_EQ(CurrentWindow()->outer, (Rect{7, 274, 18, 57})); }).Click({270, 42});
    // The first window, B and h make three; A and x fill the five places.
    host.Type("sc\rA\rsc\rx\rsc").Sees("Maximum number of windows").Type("\r");
    expectCount(5);
    Play();
}

TEST_F(WindowParts, EverythingCanBeReachedWithoutAMouse) {
    host.Key(ShiftFunctionKey(1)).Type("A20\r10\r").Key(KEY_INSERT).Type("+").Key(KEY_UP).Key(KEY_UP).Type("+");
    // Insert draws row 10, and the latch adds 11 and 12 on the way up. From column 53 one step
    // right reaches the zoom bar, where Enter zooms.
    ExpectInk({15, 25, 5, 15}, 3).Type("A53\r10\r").Key(KEY_RIGHT).Key(KEY_ENTER);
    host.Then([] { EXPECT_NE(First().zoom, (Zoom{4, 4})); });
    host.Key(KEY_UP).Key(KEY_UP).Key(KEY_UP).Key(KEY_UP).Key(KEY_DOWN);
    host.Key(KEY_ESC).Sees("Character 65 will be saved").Type("y").Then([] { EXPECT_EQ(CurrentWindow(), nullptr); });
    Play("", "/n");
}

TEST_F(WindowParts, TheDesktopShowsTheBanner) {
    host.MoveTo(DESKTOP).Key(AltKey('q')).Sees("Version 1.16").Sees("Printer is laserjet+").Sees("Standard DOS");
    host.Sees("(No profile)").Sees("Press F1 for help").Key(KEY_ENTER);
    ExpectBeep(true);
    Play();
}

TEST_F(WindowParts, ShiftsAskBeforeTheyLoseInk) {
    Rect range;
    host.Then([&] { range = First().buffer->range; });
    host.Type("ce300\r").Sees("Is this OK?").Type("c").Type("ce10\r").Sees("horizontally").Type("-3\r");
    host.Then([&] {
        // The ink moves 10 up and 3 left inside the bitmap but keeps its coordinates, so the range
        // shifts the other way and the picture stays the same.
        EXPECT_EQ(First().buffer->range, Shifted(range, {3, -10}));
        EXPECT_EQ(Drawn('A'), SampleFont().at('A'));
    });
    host.Type("mv\rmv-4\r").Then([] { EXPECT_EQ(Drawn('A').top, 2); });
    host.Type("ce\r500\ro").Then([] { EXPECT_FALSE(First().buffer->HasInk()); });
    Play();
}

TEST(VerticalShift, KeepsTheBitmapWithinTheRowsOfAFontAndTheCharacterCanBeSaved) {
    // 'A' stands in the rows -157 to 162 of its 320; one shift goes at most that far.
    const struct {
        // The final number in shifts is one too many; last then goes right to the limit, and
        // refused would pass it by one row.
        std::string shifts, refused, last;
        int bottom, top;
    } cases[] = {
        {"320\rmv320\rmv230\r", "1", "229", 712, 1031},
        {"-320\rmv-320\rmv-227\r", "-1", "-226", -1023, -704},
    };
    for (const auto& c : cases) {
        Session session;
        session.host.Type("mv" + c.shifts).Sees("must be between").Type(c.last + "\r");
        session.host.Type("mv" + c.refused + "\r").Sees("must be between").Type("\x1b");
        session.host.Type("cs").Then([&] {
            const EditBuffer& buffer = *First().buffer;
            // For the first case -157 + 320 + 320 + 229 = 712, and the top row 162 comes to 1031.
            EXPECT_EQ(std::pair(buffer.range.y0, buffer.range.y1), std::pair(c.bottom, c.top)) << c.last;
            EXPECT_FALSE(buffer.modified) << c.last;
        });
        session.Play();
    }
}

// A font keeps a character from its lowest band, whose number has a limit of its own below the range's.
TEST(VerticalShift, StopsWhereAFontCanStillHoldTheLowestInk) {
    Session session;
    session.host.Then([] {
        EditBuffer& buffer = *First().buffer;
        // Leaves ink in the top row alone, so the lowest ink is as high as it can be.
        ASSERT_TRUE(EditEraseBox(buffer.range, buffer, Undo::Keep));
        ASSERT_TRUE(EditSetPixel({0, buffer.range.y1}, buffer, true));
    });
    session.host.Type("mv320\rmv320\rmv215\r").Sees("must be between").Type("214\r");
    session.host.Type("mv1\r").Sees("must be between").Type("\x1b");
    session.host.Type("cs").Then([] {
        const EditBuffer& buffer = *First().buffer;
        // 162 + 320 + 320 + 214 = 1016, which is 15 rows short of what the range alone allows.
        EXPECT_EQ(std::pair(buffer.ink.y0, buffer.range.y1), std::pair(1016, 1016));
        EXPECT_FALSE(buffer.modified);
    });
    session.Play();
}

TEST_F(WindowParts, InfoPages) {
    host.Type("ci").Sees("HP MEASUREMENTS").Sees("9   255").Type("\r").Sees("CHARACTER INFORMATION").Type("\r");
    // The 4 by 4 comes from the line Play writes, the 320 by 320 from the resize in Session.
    host.Sees("Pixel size     4 by 4").Type("\r").Sees("MIN      0 x 6").Sees("SIZE is 320 wide by 320").Type("\r");
    Play();
}
