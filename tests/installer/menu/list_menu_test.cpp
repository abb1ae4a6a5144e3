/*
 * Queues keys, mouse moves and screen checks in a ScriptedHost, then lets RunListMenu play them
 * and checks how the menu ended and which item is selected. The queue is filled before the call,
 * because the menu returns only once a scripted key or click ends it. The selection lives in the
 * fixture and carries over from one run to the next.
 */
#include "installer/menu/list_menu.h"

#include <gmock/gmock.h>

#include "platform/format.h"
#include "tests/support/screen_reader.h"
#include "tests/support/scripted_host.h"

namespace {

struct ListMenu : testing::Test {
    ListMenu() {
        for (int item = 0; item < 20; ++item)
            list.items.push_back(Format("item %d.", item));
    }

    MenuResult Run(MenuKind kind = MenuKind::Plain, ButtonMode mode = ButtonMode::Single) {
        const MenuResult result = RunListMenu(selected, list, {0x70, 0x0F, kind, mode});
        EXPECT_TRUE(host.Finished());
        return result;
    }

    static Point Pixel(int column, int row) { return {column * PIXELS_PER_CELL, row * PIXELS_PER_CELL}; }

    ScriptedHost host;
    // Members are built in this order and torn down in reverse, so the host is there before the
    // screen and the mouse start, and outlasts both.
    ScopeGuard screen = OpenTextScreen(), mouse = MouseInit();
    ListWindow list{{10, 30, 5, 11}};
    int selected = 0;
};

TEST_F(ListMenu, KeysScrollAndTheThumbFollows) {
    host.Key(KEY_UP).Sees("\xB4item 0.").Key(KEY_PAGE_DOWN).Key(KEY_DOWN).Sees("\xB5item 2.").Sees("item 5.");
    host.Key(KEY_END).Key(KEY_DOWN).Sees("\xB4item 19.").Key(KEY_PAGE_UP).Key(KEY_TAB);
    EXPECT_EQ(Run().end, MenuEnd::Tab);
    EXPECT_EQ(selected, 15);
    EXPECT_EQ(CurrentTextScreen(), TextScreen());

    // The second run starts from the kept selection, 15. Home moves to item 0, but Esc ends the
    // menu without storing that.
    host.Sees("item 15.").Key(KEY_HOME).Sees("item 0.").Key(KEY_ESC);
    EXPECT_EQ(Run().end, MenuEnd::Esc);
    EXPECT_EQ(selected, 15);
}

TEST_F(ListMenu, TheMouseScrollsOnlyWhileItMovesAway) {
    host.PointAt("item 4.").MoveTo(Pixel(12, 13)).Sees("item 7.").MoveTo(Pixel(12, 12)).MoveTo(Pixel(40, 12));
    host.Then([] { EXPECT_FALSE(FindText("item 8.")); }).ClickOn("item 5.", Button::Right);
    EXPECT_EQ(Run().buttons, RIGHT_BUTTON);
    EXPECT_EQ(selected, 5);
}

TEST_F(ListMenu, TheButtonModeJudgesClicks) {
    using enum MenuEnd;
    const struct {
        ButtonMode mode;
        MenuEnd left, right, both;  // Tab where the click is ignored
    } cases[] = {{ButtonMode::Any, Enter, Enter, Enter},       {ButtonMode::Left, Enter, Tab, Enter},
                 {ButtonMode::Right, Tab, Enter, Enter},       {ButtonMode::Both, Tab, Tab, Enter},
                 {ButtonMode::Single, Enter, Enter, Tab},      {ButtonMode::LeftOrCancel, Enter, Tab, Esc},
                 {ButtonMode::RightOrCancel, Tab, Enter, Esc}, {ButtonMode::SingleOrCancel, Enter, Enter, Esc}};
    for (const auto& c : cases) {
        const auto expect = [&](MenuEnd end) {
            // A click that the mode ignores leaves the menu running, so a Tab is queued behind it
            // to end the run. For ButtonMode::Right, Insert does nothing and the Tab is what gets
            // reported.
            if (end == Tab)
                host.Key(KEY_TAB);
            EXPECT_EQ(Run(MenuKind::Plain, c.mode).end, end) << static_cast<int>(c.mode);
        };
        host.Key(KEY_INSERT);
        expect(c.left);
        host.Key(KEY_DELETE);
        expect(c.right);
        host.Press().Press(Button::Right).Release().Release(Button::Right);
        expect(c.both);
    }
}

TEST_F(ListMenu, TypingFindsItems) {
    list.items = {"none", "Vax", "VGA", "eXtra", "xenon"};
    for (const auto& [typed, item] : {std::pair("vg\r", 2), {"vx\r", 4}, {"vqe\r", 3}}) {
        // A letter that does not carry the search on starts a new one: after v, the x finds xenon,
        // and not eXtra, since only beginnings count in this mode.
        host.Type(typed);
        Run(MenuKind::Prefix);
        EXPECT_EQ(selected, item) << typed;
    }
    // Hot keys are the capitals: n picks nothing although 'none' starts with it, and x picks eXtra
    // at once, without Enter.
    host.Type("nx");
    EXPECT_EQ(Run(MenuKind::HotKeys).end, MenuEnd::Enter);
    EXPECT_EQ(selected, 3);
}

TEST_F(ListMenu, CutTextsAreMarked) {
    DrawTextClipped("abcdefghij", {0, 0, 6}, PLAIN_ATTRIBUTE);
    // Columns 0 to 6 leave five cells for text between two blanks. From offset 2 the text starts
    // at c, whose cell the left mark takes. That mark is written \256 below because \xAE would
    // swallow the letters def as more hex digits.
    DrawTextClipped("abcdefghij", {1, 0, 6}, PLAIN_ATTRIBUTE, 2);
    DrawTextClipped("abcdefghij", {2, 76, 90}, PLAIN_ATTRIBUTE);
    EXPECT_TRUE(FindText(" abcd\xAF "));
    EXPECT_TRUE(FindText(" \256def\xAF "));
    EXPECT_THAT(ScreenText(), testing::HasSubstr(" abc\n "));
}

}  // namespace
