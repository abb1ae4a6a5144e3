#include <gtest/gtest.h>

#include "framework/screen/brackets.h"
#include "framework/screen/text_cursor.h"
#include "platform/clock.h"
#include "tests/framework/test_hooks.h"
#include "tests/support/sandbox.h"
#include "tests/support/screen_reader.h"
#include "tests/support/scripted_host.h"

namespace {

const std::string ADAPTERS[] = {"vga", "ega", "ega-mono", "cga", "hercules"};

int ColourAt(Point at) { return CaptureFrame().At(at); }

int Filled(int code) {
    FillRect({0, 7, 0, 0}, code);
    return ColourAt({});
}

void Write(std::string_view text) {
    for (const char c : text)
        DrawTextChar(c);
}

}  // namespace

TEST(Display, OpensWhatIsDetectedOrForced) {
    using enum DisplayKind;
    const std::string warning =
        "\nWARNING:  Screen hardware option not detected in system\n"
        "Do you wish to continue? (y or n) >";
    const struct {
        std::string adapter;
        DisplayKind choice;
        std::string key;
        Size size;
        std::string printed;
    } cases[] = {
        {"vga", Unknown, "", {640, 480}},
        {"ega", Unknown, "", {640, 350}},
        {"cga", Cga, "", {640, 200}},
        {"hercules", HerculesPage1, "", {720, 348}},
        {"vga", EgaLow, "y", {640, 200}, warning + "y\n"},
        {"ega", EgaColourAsMono, "n", {}, warning + "n\n"},
        {"mda", Unknown, "", {}, "Detected a monochrome display adapter.  This adapter is not supported by GLYD.\n"}};
    for (const auto& c : cases) {
        ScriptedHost host;
        host.consoleKeys = c.key;
        const auto adapter = ScopedSetting("KV_ADAPTER", c.adapter);
        const Outcome outcome = RunEntry([&](const Arguments&) { return !OpenDisplay(c.choice); }, {});
        EXPECT_EQ(outcome.status, c.size == Size{}) << c.adapter;
        EXPECT_EQ(outcome.out, c.printed);
        EXPECT_EQ(SizeOf(ScreenRect()), c.size) << c.adapter;
        CloseDisplay();
        EXPECT_FALSE(GraphicsSize());
    }
}

TEST(Screen, FillCodesOnEachRenderer) {
    const int codes[] = {FILL_INK, FILL_INVERT, FILL_SHADE, FILL_XOR_SHADE, 9, FILL_BACKGROUND};
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"vga", {15, 0, 7, 8, 9, 0}}, {"ega-mono", {0, 15, 3, 15, 15, 15}}, {"cga", {0, 15, 0, 15, 15, 15}}};
    for (const auto& [adapter, expected] : cases) {
        ScriptedHost host;
        const auto screen = OpenTestScreen(adapter);
        std::vector<int> colours;
        std::ranges::transform(codes, std::back_inserter(colours), Filled);
        EXPECT_EQ(colours, expected) << adapter;
        InvertNextFill();
        EXPECT_EQ(Filled(FILL_BACKGROUND), 0) << adapter;
        EXPECT_EQ(Filled(FILL_BACKGROUND), expected.back()) << adapter;
    }
}

TEST(Screen, ColoursHoldForOneFillOrForABox) {
    ScriptedHost host;
    const auto screen = OpenTestScreen();
    {
        const auto colours = UseBoxColours(3, 2);
        EXPECT_EQ(Filled(FILL_BACKGROUND), 2);
        EXPECT_EQ(Filled(FILL_INK), 3);
    }
    SetColours(4, 1);
    EXPECT_EQ(Filled(FILL_BACKGROUND), 1);
    EXPECT_EQ(Filled(FILL_INK), 15);
}

TEST(Screen, SavedRectanglesComeBackExactlyEvenAcrossTheEdges) {
    for (const std::string& adapter : ADAPTERS) {
        ScriptedHost host;
        const auto screen = OpenTestScreen(adapter);
        for (int n = 0; n < 60; ++n)
            FillRect({n * 13, n * 13 + 6, n % 7, 999}, n % 2 ? n % 16 : FILL_INK);
        const Frame before = CaptureFrame();
        for (const Rect rect : {Rect{3, 100, 1, 50}, {-9, 20, -9, 20}, {601, 800, 190, 500}}) {
            Bytes buffer(ScreenSaveSize(SizeOf(rect)));
            ASSERT_TRUE(ScreenSaveRestore(buffer, rect, ROP_SAVE));
            FillRect(rect, FILL_INVERT);
            EXPECT_FALSE(CaptureFrame() == before);
            ASSERT_TRUE(ScreenSaveRestore(buffer, rect, ROP_RESTORE));
            EXPECT_TRUE(CaptureFrame() == before) << adapter;
        }
    }
}

TEST(Screen, TextReadsOnPaperAndOnInk) {
    for (const std::string& adapter : ADAPTERS) {
        ScriptedHost host;
        const auto screen = OpenTestScreen(adapter);
        SetTextPosition({13, 20});
        Write("Plain text\n");
        InvertNextFill();
        FillRect({0, 99, 28, 35}, FILL_BACKGROUND);
        ToggleTextColour();
        Write("Inverse");
        EXPECT_EQ(FindText("Plain text"), (Point{13, 20})) << adapter;
        EXPECT_EQ(FindText("Inverse"), (Point{0, 28})) << adapter;
    }
}

TEST(Screen, DrawingAfterTheCloseDoesNothing) {
    ScriptedHost host;
    OpenTestScreen("hercules").Dismiss();
    CloseDisplay();
    const Outcome outcome = RunEntry(
        [](const Arguments&) {
            FillRectSafe({0, 9, 0, 9}, FILL_INK);
            Write("late");
            return 0;
        },
        {});
    EXPECT_EQ(outcome.out, "");
}

TEST(Screen, BracketsHideThePointerUntilTheOutermostEnds) {
    ScriptedHost host;
    const auto screen = OpenTestScreen();
    {
        const DrawBracket outer(ScreenRect());
        FillRectSafe({5, 5, 1, 7}, FILL_INK);
        EXPECT_FALSE(VisibleMouseShape());
    }
    EXPECT_TRUE(VisibleMouseShape());
}

TEST(Screen, TheTextCursorBlinksEveryFourthTickAndLeavesNoTrace) {
    ScriptedHost host;
    const auto screen = OpenTestScreen();
    const auto watch = [&](int ticks) {
        std::string seen;
        while (ticks--) {
            host.Sleep(CLOCK_TICK);
            BlinkTextCursor();
            BlinkTextCursor();
            seen += ColourAt(GetTextPosition() + Point{7, 7}) ? '#' : '.';
        }
        return seen;
    };
    const Frame blank = CaptureFrame();
    TextCursorOn();
    EXPECT_EQ(watch(13), "...####....##");
    DrawTextChar(' ');
    EXPECT_EQ(watch(4), "...#");
    TextCursorOff();
    EXPECT_TRUE(CaptureFrame() == blank);
}
