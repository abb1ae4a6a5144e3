/*
 * Tests the input queue, the break guard, console keys and program exit against a scripted host.
 * The fixture starts the mouse before each Input test; a test then queues changes and steps
 * through them with WaitForInput or PollInput, checking the state after each step.
 */
#include "platform/input.h"

#include <gmock/gmock.h>

#include <csignal>

#include "platform/break_guard.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

namespace {

struct Input : testing::Test {
    // The host member is built before this body runs, so the mouse starts with the script already
    // in place.
    Input() { StartMouse({0, 639, 0, 479}); }

    ScriptedHost host;
};

TEST_F(Input, AQuickClickIsSeenHeldAndThenReleased) {
    for (const InputChange& change :
         std::vector<InputChange>{Point{1, 1}, Point{5, 6}, ButtonChange{Button::Left, true},
                                  ButtonChange{Button::Left, false}, Point{9, 9}})
        QueueInput(change);
    // The first wait must fold both moves into one, giving (5,6) at once. Press and release need a
    // wait each, or the click would never be seen as held.
    WaitForInput();
    EXPECT_EQ(MousePosition(), (Point{5, 6}));
    WaitForInput();
    EXPECT_TRUE(MouseButtonDown(Button::Left));
    EXPECT_FALSE(MouseReleaseWaiting());
    WaitForInput();
    EXPECT_FALSE(MouseButtonDown(Button::Left));
    // This wait leaves the move to (9,9) behind, yet the release must keep the place where it
    // happened.
    WaitForInput();
    const ButtonReleases releases = TakeMouseReleases(Button::Left);
    EXPECT_EQ(releases.count, 1);
    EXPECT_EQ(releases.position, (Point{5, 6}));
}

TEST_F(Input, AnIdleWaitLastsOneTickAndAnEndlessOneFailsTheTest) {
    WaitForInput();
    EXPECT_EQ(ReadClockTicks(), 1);
    // Only the exception gets out of this loop.
    EXPECT_THROW(for (;;) WaitForInput(), ScriptEnded);
}

TEST_F(Input, LongWorkLeavesTypeAheadAloneUntilAPersonCouldHaveReacted) {
    WaitForInput();
    QueueInput(Keystroke{'a'});
    EXPECT_FALSE(PollInput());
    EXPECT_FALSE(KeyWaiting());
    WaitTicks(10);
    EXPECT_TRUE(PollInput());
    EXPECT_EQ(TakeKey().value().code, 'a');
}

TEST_F(Input, SignalsRaiseTheBreakOnceAndNotInsideItsHandler) {
    int breaks = 0;
    SetBreakHandler([&] {
        ++breaks;
        // If breaks could nest, this signal and the wait after it would call the handler again and
        // the count would pass 1.
        std::raise(SIGINT);
        WaitForInput();
    });
    InstallBreakGuard();
    // SIGTERM by default ends the process, so the guard must be installed first.
    std::raise(SIGTERM);
    WaitForInput();
    WaitForInput();
    RemoveBreakGuard();
    EXPECT_EQ(breaks, 1);
}

TEST_F(Input, TheEndOfTheConsoleAnswersEsc) {
    host.consoleKeys = "y";
    EXPECT_EQ(ReadConsoleKey(), 'y');
    EXPECT_EQ(ReadConsoleKey(), KEY_ESC);
}

TEST(Program, EndsFromAnyDepthWithItsOutputComplete) {
    const Outcome outcome = RunEntry(
        [](const Arguments& arguments) -> int {
            // The argument "%s%n" must come out as plain text, cut to "%s" by the precision of 2.
            // 2.25 lies exactly between two decimals and goes to the even one, 2.2, padded to five
            // places.
            Print("%-3s|%2.2s|%04d|%lx|%c|%5.1f|100%%", "a", arguments[0], 42, 255L, 'z', 2.25f);
            ConsoleProgress(Stream::Error, "50");
            ExitProgram(3);
        },
        {"%s%n"});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out, "a  |%s|0042|ff|z|  2.2|100%");
    EXPECT_EQ(outcome.err, "50");
}

}  // namespace
