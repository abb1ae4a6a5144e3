/*
 * Drives the dialog boxes, help hint and paged text through a scripted host, then checks replies,
 * beeps and the screen itself. Tests queue on the host what should be visible and which keys or
 * clicks follow, so the script has to be queued before the dialog call that consumes it. The
 * fixture's destructor requires the script to be used up, which catches a dialog that ends too
 * early. Tests of restoring compare a frame taken beforehand with one taken after the box or hint
 * has gone.
 */
#include "framework/dialogs/choice.h"
#include "framework/dialogs/console_output.h"
#include "framework/dialogs/menus.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/paged_text.h"
#include "framework/dialogs/progress.h"
#include "framework/system/status.h"
#include "tests/framework/dialogs/dialog_fixture.h"
#include "tests/support/failures.h"
#include "tests/support/sandbox.h"

namespace {

using Boxes = DialogFixture;
using Hint = DialogFixture;
using Pages = DialogFixture;

// A box 264 by 108 on the 640 by 350 EGA screen has its top at (350 - 108) / 2 = 121. The exact
// left edge would be 188; the expected 184 is the multiple of eight below it.
TEST_F(Boxes, AreCentredWithEqualGapsAroundTheButtons) {
    Open("ega");
    const DialogBox& box = MainDialogBox();
    EXPECT_EQ(box.rect, RectAt({184, 121}, {264, 108}));
    // A Rect lists left, right, top and bottom, with both ends included, so a button is 54 wide.
    // 264 - 2 * 54 leaves 156, three gaps of 52: 0 to 51, 106 to 157 and 212 to 263.
    EXPECT_EQ(box.buttons[0], (Rect{52, 105, 74, 85}));
    EXPECT_EQ(box.buttons[1], (Rect{158, 211, 74, 85}));
}

TEST_F(Boxes, LookTheSameFilledHiddenOrShownAndLeaveNoTrace) {
    for (const char* adapter : GRAPHICS_ADAPTERS) {
        for (const bool plain : {false, true}) {
            SCOPED_TRACE(Format("%s, plain %d", adapter, plain));
            Open(adapter);
            SetPlainBoxes(plain);
            DialogBox& box = MainDialogBox();
            // 101 is not a multiple of eight, so drawing and restoring are also tried off a byte
            // boundary.
            DialogMove({101, 33}, box);
            const auto fill = [&] {
                DialogSetContents("Some text", "A message");
                DialogDrawButtons("Accepted", "No", box);
            };
            const Frame before = CaptureFrame();
            fill();
            DialogDisplay(box);
            const std::string filledHidden = ScreenText();
            {
                // Showing the box again brings it up without its old text, so the match below has
                // to come from the second fill. The end of this scope leaves the box on screen,
                // because the earlier display still holds until DialogRestore.
                const auto again = DialogShow();
                EXPECT_FALSE(FindText("Some text"));
                fill();
            }
            EXPECT_EQ(ScreenText(), filledHidden);
            // The label "Accepted" is cut to the six letters that the button has room for.
            EXPECT_TRUE(FindText("Some text") && FindText("A message") && FindText("Accept") && !FindText("Accepte"));
            DialogRestore(box);
            EXPECT_TRUE(CaptureFrame() == before);
        }
    }
}

TEST_F(Boxes, ADirectOneHasItsPlaceRepainted) {
    const auto box = DialogCreate(Point{8, 10}, 73, 18, BoxKind::Direct);
    host.Sees("Help page").Type(" ");
    ShowPagedText("Help page", "", *box);
    // A direct box has its area redrawn by the program when it closes. With both ends included,
    // the one rectangle expected is 608 wide and 180 high.
    EXPECT_EQ(testHooks.redrawn, (std::vector<Rect>{{8, 615, 10, 189}}));
}

TEST_F(Boxes, TheMainOneIsMadeWholeOrNotAtAll) {
    WithEachFailure([&](const Failure& failure) {
        failure.Arm(host);
        const bool made = CreateMainDialogBox();
        EXPECT_EQ(made, !host.Failed());
        if (!made) {
            // Reporting has to work without a main box, here by sounding a tone. The exchange
            // empties the list, so tones don't carry over into the next round.
            ReportProgramError(1);
            EXPECT_EQ(std::exchange(host.tones, {}), (std::vector<Tone>{{100, 20}}));
        }
        return host.Failed();
    });
}

// Space moves between the two buttons and wraps round, Enter takes the current one, and a letter
// answers whichever is current. Letters are matched by case: "Yn" beeps at the capital and then
// answers No.
TEST_F(Boxes, ChooseByKeyOrClick) {
    const struct {
        std::string keys;
        Reply reply;
        size_t beeps;
    } cases[] = {{"\r", Reply::Yes, 0}, {" \r", Reply::No, 0}, {"  \r", Reply::Yes, 0},
                 {"Yn", Reply::No, 1},  {" y", Reply::Yes, 0}, {"\x1b", Reply::Aborted, 0}};
    for (const auto& c : cases) {
        host.Type(c.keys);
        EXPECT_EQ(AskYesNoOrAbort("Well?"), c.reply) << c.keys;
        EXPECT_EQ(TakeBeeps(), c.beeps) << c.keys;
    }
    host.Click({3, 3}).ClickOn("NO");
    EXPECT_FALSE(AskYesNo("Well?", true));
    // Space moves to the second button, Esc does not end this question, and Enter takes the button
    // still current.
    host.Type(" \x1b\r");
    EXPECT_EQ(ChooseButton("Which?", {"One", 'o'}, {"Two", 't'}, false), Choice::Second);
    // Tones were last taken in the loop, so this count covers both questions above.
    EXPECT_EQ(TakeBeeps(), 2u);
}

// The second argument numbers the program errors of some statuses: with 4000, status -4 gives
// 4000, -6 gives 4001 and -8 gives 4002. Status -3 reports 9005 regardless of it.
TEST_F(Boxes, ReportEachStatus) {
    const struct {
        int status;
        std::string text;
        size_t beeps;
    } cases[] = {{-1, "Disk write error.", 1},  {-2, "Disk read error", 0},    {-3, "program error 9005", 1},
                 {-4, "program error 4000", 1}, {-5, "Error opening file", 0}, {-6, "program error 4001", 1},
                 {-8, "program error 4002", 1}};
    for (const auto& c : cases) {
        host.Sees(c.text).Sees("Press any key").Click({5, 5});
        EXPECT_FALSE(ReportStatus(static_cast<Status>(c.status), 4000));
        EXPECT_EQ(TakeBeeps(), c.beeps) << c.text;
    }
    EXPECT_FALSE(ReportStatus(Status::Abandoned, 4000));
    EXPECT_TRUE(ReportStatus(Status::DoneBlank, 4000));
}

TEST_F(Boxes, ProgressCountsInPlace) {
    const Frame before = CaptureFrame();
    {
        const auto capture = BeginCapture();
        const auto progress = ProgressOpen("Saving", "", "Reading row * now");
        ProgressUpdate(1888);
        ProgressUpdate(7);
        // The star becomes a field four wide, so 7 is drawn with three blanks before it and wipes
        // out the digits of 1888. The line appears on screen although console output is being
        // captured.
        EXPECT_EQ(FindText("Reading row    7 now"), DialogInputOrigin(MainDialogBox()));
    }
    // Once the progress object is gone, an update has to draw nothing.
    ProgressUpdate(8);
    EXPECT_TRUE(CaptureFrame() == before);
}

// Text after the star keeps its place, so a fifth digit covers the blank and a sixth the "d" of
// "done". 9999 follows 12345 to show that the covered blank comes back.
TEST_F(Boxes, ProgressShowsEveryDigitOfTheCount) {
    const auto progress = ProgressOpen("Reading", "", "Row * done");
    const std::pair<int, std::string> cases[] = {
        {12345, "Row 12345done"}, {9999, "Row 9999 done"}, {-5, "Row   -5 done"}, {100000, "Row 100000one"}};
    for (const auto& [count, shown] : cases) {
        ProgressUpdate(count);
        EXPECT_TRUE(FindText(shown)) << count << '\n' << ScreenText();
    }
}

TEST(Messages, GoToTheConsoleWithoutAScreen) {
    const auto entry = [](const Arguments&) {
        ReportProgramError(12);
        ConsolePrint("%s ", "a");
        return ShowMessage("number %d", 5);
    };
    const Outcome outcome = RunEntry(entry, {});
    // ConsolePrint leaves its line open, so the message continues on it.
    EXPECT_EQ(outcome.out, "GLYD program error 12\na number 5");
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(Hint, KeepsOutOfTheOutermostBracket) {
    const Frame before = CaptureFrame();
    SetHelpHint("first hint");
    {
        // A bracket away from the hint leaves it on screen.
        const DrawBracket elsewhere({0, 100, 0, 100});
        EXPECT_TRUE(FindText("first hint"));
    }
    {
        const DrawBracket outer(ScreenRect());
        // Two inversions cancel out. Had the new hint been drawn between them, the frame would
        // differ from the one before; it is held back until the bracket closes.
        FillRectSafe(ScreenRect(), FILL_INVERT);
        SetHelpHint("second hint");
        FillRectSafe(ScreenRect(), FILL_INVERT);
        EXPECT_TRUE(CaptureFrame() == before);
    }
    EXPECT_TRUE(FindText("second hint"));
    SetHelpHint("");
    EXPECT_TRUE(CaptureFrame() == before);
}

TEST_F(Hint, LeavesNoPiecesWhereTheMainBoxOverlapsIt) {
    Open("cga");
    const Frame before = CaptureFrame();
    {
        const auto hint = ScopedHelpHint("a hint");
        {
            const auto shown = DialogShow();
            host.Type(" ");
            ShowMessage("inner");
        }
        EXPECT_TRUE(FindText("a hint"));
    }
    EXPECT_TRUE(CaptureFrame() == before);
}

TEST_F(Hint, IsRememberedWhileHelpIsOff) {
    const MenuText system[] = {{"SYSTEM|a|b|c|d|e|f|Helpoff |Move", "0abcdefhm"}};
    const auto bar = MenuBarCreate({6, 0}, 24, {"SYSTEM", "s"}, system);
    // The title takes index 0, which puts the help item at 7 and Move at 8. Holding a reference
    // lets the checks see the labels change with each toggle.
    const std::vector<MenuItem>& items = bar->pullDowns[0]->items;
    testHooks.mainMenuBar = bar.get();
    ToggleHelp();
    SetHelpHint("a hint");
    EXPECT_TRUE(testHooks.layoutChanged && !HelpIsOn() && !FindText("a hint"));
    EXPECT_TRUE(items[7].label == "Helpon" && items[8].disabled);
    ToggleHelp();
    EXPECT_TRUE(FindText("a hint") && items[7].label == "Help off" && !items[8].disabled);
}

TEST_F(Hint, MovesToTheNearestByteBoundary) {
    const Frame before = CaptureFrame();
    SetHelpHint("a hint");
    // The left edge goes to the nearest multiple of eight: 101 up to 104, 98 down to 96. The click
    // lies 131 right of the dragged edge, and the text starts 12 inside the placed one.
    for (const auto& [dragged, placed] : {std::pair(101, 104), std::pair(98, 96)}) {
        host.Sees("Move box to desired").Click({dragged + 131, 200});
        MoveHelpBox();
        EXPECT_EQ(FindText("a hint").value_or(Point{}).x, placed + 12);
    }
    SetHelpHint("");
    EXPECT_TRUE(CaptureFrame() == before);
}

TEST_F(Pages, TurnBothWays) {
    // Page Up on the first page stays there. Space and a left click go forward, a right click and
    // Insert go back, and the last three spaces pass two pages and close the third.
    host.Sees("Title").Sees("Use PgDn/PgUp to scroll").Key(KEY_PAGE_UP).Sees("one").Type(" ").Click({5, 5});
    host.Sees("three").Sees("Press any key or PgUp").Click({5, 5}, Button::Right).Sees("two").Key(KEY_INSERT);
    host.Sees("one").Sees("Title").Type("   ");
    ShowPagedText("one/stwo/sthree", "Title");
    // With a single page there is nothing to go back to, so even Page Up closes it.
    host.Key(KEY_PAGE_UP);
    ShowPagedText("one");
    host.Type("\x1b");
    ShowPagedText("one/stwo");
}

TEST_F(Pages, EndAtTheThirtyNinth) {
    std::string text;
    for (int page = 1; page <= 45; ++page)
        text += Format("page %d/s", page);
    // 38 spaces lead from page 1 to page 39, which already prompts as the last; one more key
    // closes it and pages 40 to 45 are dropped.
    host.Type(std::string(38, ' ')).Sees("page 39").Sees("Press any key").Type(" ");
    ShowPagedText(text);
}

TEST_F(Pages, ShowWhatWasCaptured) {
    const Frame before = CaptureFrame();
    {
        const auto nothing = BeginCapture();
        ShowCapture();
    }
    const auto capture = BeginCapture();
    // 1994 returns and the five characters "abc12" make 1999, after which captured text is cut.
    ConsolePutText(std::string(1994, '\r'));
    ConsolePrint("abc%d", 123456);
    EXPECT_TRUE(CaptureFrame() == before);
    host.Sees("abc12").Then([] { EXPECT_FALSE(FindText("abc123")); }).Type(" ");
    ShowCapture();
}

TEST_F(Pages, LetOneEntryBePicked) {
    std::vector<std::string> entries{std::string(29, 'w') + "tail/c"};
    for (int n = 1; n < 12; ++n)
        entries.push_back(Format("entry %d", n));
    host.ClickOn("tail/c");
    EXPECT_EQ(PickFromPagedList(entries, "FILES"), 0u);
    // The long first entry takes two of a page's eight lines, so the second page starts at entry 7
    // and two steps down reach 9.
    host.Key(KEY_PAGE_DOWN).Key(KEY_DOWN).Key(KEY_DOWN).Type("\r");
    EXPECT_EQ(PickFromPagedList(entries, "FILES"), 9u);
    // Going up from the first entry of the page wraps round to the last, 11.
    host.Key(KEY_PAGE_DOWN).Key(KEY_UP).Type("\r");
    EXPECT_EQ(PickFromPagedList(entries, "FILES"), 11u);
    host.Key(KEY_PAGE_DOWN).Key(KEY_PAGE_UP).ClickOn("entry 3");
    EXPECT_EQ(PickFromPagedList(entries, "FILES"), 3u);
    host.Type("\x1b");
    EXPECT_EQ(PickFromPagedList(entries, "FILES"), std::nullopt);
}

TEST_F(Pages, OfAPickListBeginWithAnEntry) {
    // A page has eight lines, and the eighth entry takes two.
    std::vector<std::string> straddling;
    // Seven lines are taken, leaving one for an entry that needs two, so it moves whole to the
    // next page.
    for (int n = 1; n < 8; ++n)
        straddling.push_back(Format("entry %d", n));
    straddling.push_back("head" + std::string(40, '.') + "tail");
    host.Then([] { EXPECT_FALSE(FindText("head")); }).Key(KEY_PAGE_DOWN).Sees("head").Sees("tail").Type("\r");
    EXPECT_EQ(PickFromPagedList(straddling, "FILES"), 7u);
    // One longer than a page is cut.
    const std::vector<std::string> overlong{std::string(400, 'x') + "end", "next"};
    host.Key(KEY_PAGE_DOWN).Sees("next").Then([] { EXPECT_FALSE(FindText("end")); }).Type("\r");
    EXPECT_EQ(PickFromPagedList(overlong, "FILES"), 1u);
}

}  // namespace
