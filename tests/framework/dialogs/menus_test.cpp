#include "framework/dialogs/menus.h"

#include "framework/dialogs/messages.h"
#include "tests/framework/dialogs/dialog_fixture.h"

namespace {

constexpr MenuText TITLES{"FILE||EDIT|QUIT", "feq"};
constexpr MenuText PULL_DOWNS[] = {{"FILE||Load||Save||Merge", "0lsm"}, {"EDIT|Copy|Paste", "0cp"}, {"QUIT", "q"}};
constexpr Point ON_FILE{20, 5}, ON_QUIT{160, 5};

class Menus : public DialogFixture {
protected:
    Menus() { MenuBarDraw(*bar); }

    // Offers events to the bar until it takes one, and checks that the screen is as it was.
    MenuChoice Choose() {
        const Frame before = CaptureFrame();
        std::optional<MenuChoice> choice;
        while (!choice) {
            const PointedEvent event = NextEventAt();
            choice = MenuBarEvent(*bar, event.code, event.position);
        }
        EXPECT_TRUE(CaptureFrame() == before);
        EXPECT_EQ(PointerRange(), ScreenRect());
        return *choice;
    }

    Owned<MenuBar> bar = MenuBarCreate({6, 0}, 24, TITLES, PULL_DOWNS);
};

TEST_F(Menus, FollowKeysHoweverFastTheyCome) {
    MenuSetItemDisabled(1, 2, true, *bar);
    const struct {
        std::vector<int> keys;
        MenuChoice choice;
        size_t beeps;
    } cases[] = {
        {{'x', 'f', 'm'}, {1, 3}},
        {{AltKey('e'), 'p'}, {2, 2}},
        {{'q'}, {3, 0}},
        {{'e', KEY_ESC}, {}},
        {{'f', 's', 'l'}, {1, 1}, 1},
        {{'f', KEY_DOWN, KEY_DOWN, KEY_ENTER}, {1, 3}},
        {{'f', KEY_UP, KEY_UP, KEY_ENTER}, {1, 1}},
        {{'f', KEY_RIGHT, 'c'}, {2, 1}},
        {{'f', KEY_LEFT}, {3, 0}},
    };
    for (const int pause : {0, 8}) {
        for (const auto& c : cases) {
            for (const int& key : c.keys)
                host.Idle(pause).Key(key);
            EXPECT_EQ(Choose(), c.choice) << "case " << &c - cases << ", pause " << pause;
            EXPECT_EQ(TakeBeeps(), c.beeps);
        }
    }
}

TEST_F(Menus, OpenOnlyWhenNoSecondKeyFollows) {
    host.Type("f").Idle(3).Then([] { EXPECT_FALSE(FindText("Load")); }).Sees("Load").Type("s");
    EXPECT_EQ(Choose(), (MenuChoice{1, 2}));
}

TEST_F(Menus, FollowClicksAndDrags) {
    host.Click(ON_FILE).ClickOn("Save");
    EXPECT_EQ(Choose(), (MenuChoice{1, 2}));
    host.MoveTo(ON_FILE).Press().MoveTo({20, 400}).Release();
    EXPECT_EQ(Choose(), (MenuChoice{1, 3})) << "the pointer stays within the rows";
    host.Drag(ON_FILE, {400, 30});
    EXPECT_FALSE(Choose().Chosen());
    host.MoveTo(ON_FILE).Press().MoveTo({105, 5}).PointAt("Paste").Release();
    EXPECT_EQ(Choose(), (MenuChoice{2, 2}));
    host.Click(ON_QUIT);
    EXPECT_EQ(Choose(), (MenuChoice{3, 0}));
    host.Type("e").Click({80, 22});
    EXPECT_EQ(Choose(), (MenuChoice{2, 1}));
    EXPECT_FALSE(MenuBarEvent(*bar, EV_LEFT, ON_FILE));
    EXPECT_FALSE(MenuBarEvent(*bar, EV_LEFT_HELD, {20, 11}));
}

TEST_F(Menus, ShowNewLabelsAndReportUnknownItems) {
    MenuSetItemText(2, 1, "Cut", *bar);
    host.Click({80, 5}).ClickOn("Cut");
    EXPECT_EQ(Choose(), (MenuChoice{2, 1}));
    host.Sees("program error 106").Type(" ");
    MenuSetItemDisabled(2, 3, true, *bar);
}

TEST_F(Menus, StayOnTheScreenOrAreRefused) {
    const auto low = MenuBarCreate({500, 460}, 24, TITLES, PULL_DOWNS);
    EXPECT_EQ(low->pullDowns[1]->rect, (Rect{557, 638, 435, 479}));
    EXPECT_EQ(low->pullDowns[2]->rect, (Rect{557, 639, 460, 476}));
    EXPECT_FALSE(MenuBarCreate({6, 469}, 24, TITLES, PULL_DOWNS));
    EXPECT_FALSE(MenuBarCreate({6, 0}, 24, {"FILE|EDIT|", "feq"}, PULL_DOWNS));
    for (int number = 1; number <= 7; ++number) {
        host.Fail(Operation::Allocation, number);
        EXPECT_FALSE(MenuBarCreate({6, 0}, 24, TITLES, PULL_DOWNS)) << number;
    }
}

TEST_F(Menus, StayOpenOverTheHintThroughABreak) {
    bar = MenuBarCreate({380, 0}, 24, TITLES, PULL_DOWNS);
    const auto hint = ScopedHelpHint("a hint");
    const auto handler = InstallBreakHandler();
    testHooks.onBreak = [] {
        const auto interruption = InterruptDialogs();
        ShowMessage("Not now");
    };
    Frame open;
    host.Type("f").Sees("Load").Then([&] { open = CaptureFrame(); }).CtrlC().Sees("Not now").Type(" ");
    host.Then([&] { EXPECT_TRUE(CaptureFrame() == open); }).Type("m");
    EXPECT_EQ(Choose(), (MenuChoice{1, 3}));
}

}  // namespace
