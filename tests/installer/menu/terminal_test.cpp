// The real program in a real terminal.

#include <gmock/gmock.h>

#include <thread>

#include "platform/format.h"
#include "tests/support/sandbox.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Runs the menus in a tmux server of its own, whose screen the tests read as text.
struct InTerminal : testing::Test {
    // This body runs before the sandbox member is destroyed, so the server ends while its folder
    // still exists.
    ~InTerminal() override { Tmux({"kill-server"}); }

    static std::string Tmux(Arguments command) {
        command.insert(command.begin(), {"tmux", "-u", "-S", "socket", "-f", "/dev/null"});
        return RunCommand(command).out;
    }

    // The script says how the program ended and whether the terminal's settings are as before.
    static void Start(const std::string& columns = "80") {
        // The inner shell notes its own number and then becomes the program by exec, so pid names
        // OTIXMENU itself. The last read keeps the pane open, or tmux would close it before the
        // result could be captured.
        PutProgram("run", "PATH='" KV_BIN_DIR R"(':$PATH; before=$(stty -g)
            sh -c 'echo $$ > pid; exec OTIXMENU'; status=$?
            [ "$before" = $(stty -g) ] && echo "restored, status $status"; read line)");
        Tmux({"new-session", "-d", "-x", columns, "-y", "25", "./run"});
    }

    static bool Sees(std::string_view text) {
        std::string screen;
        // Looks again after each 10 ms, for 20 seconds or more before it gives up. With -J a
        // wrapped line is joined again, so text that runs across the wrap is found.
        for (int tries = 0; tries < 2000; ++tries, std::this_thread::sleep_for(10ms))
            if (screen = Tmux({"capture-pane", "-pJ"}); screen.find(text) != std::string::npos)
                return true;
        ADD_FAILURE() << '"' << text << "\" did not appear. The terminal shows:\n" << screen;
        return false;
    }

    static void ExpectPutBack(int status) {
        EXPECT_TRUE(Sees(Format("restored, status %d", status)));
        // Alternate screen off, mouse reports off, cursor shown.
        EXPECT_EQ(Tmux({"display", "-p", "#{alternate_on}#{mouse_any_flag}#{cursor_flag}"}), "001\n");
    }

    Sandbox sandbox;
};

TEST_F(InTerminal, KeysAndMouseMakeABatchFile) {
    Start();
    ASSERT_TRUE(Sees("│KV LQ     Kestrevon Toshiba/Epson LQ"));
    // Mouse reports as a terminal sends them: a move to column 30, row 14, then the right button
    // pressed (M) and released (m).
    Tmux({"send-keys", "-l", "\033[<35;30;14M\033[<2;30;14M\033[<2;30;14m"});
    ASSERT_TRUE(Sees("180,180"));
    Tmux({"send-keys", "Enter", "Enter", "Enter", "Enter", "End", "Home", "Down", "C-Right", "Right", "IC", "F5"});
    ASSERT_TRUE(Sees("Mono Ital  :  6"));
    // Both buttons go down before either is released.
    Tmux({"send-keys", "-l", "\033[<0;1;1M\033[<2;1;1M\033[<0;1;1m\033[<2;1;1my"});
    ExpectPutBack(0);
    EXPECT_EQ(FileText("OTIXFNTS.DAT"), "COUSI6.FON\r\n");
}

TEST_F(InTerminal, EscIsAKeyOfItsOwnAndCtrlCEndsIt) {
    Start();
    ASSERT_TRUE(Sees("HP Portrait"));
    Tmux({"send-keys", "Escape"});
    ASSERT_TRUE(Sees("Are you sure"));
    Tmux({"send-keys", "C-c"});
    ExpectPutBack(1);
}

TEST_F(InTerminal, ASignalPutsItBack) {
    Start();
    ASSERT_TRUE(Sees("HP Portrait"));
    RunCommand({"sh", "-c", "kill -HUP $(cat pid)"});
    ExpectPutBack(1);
}

TEST_F(InTerminal, OneThatIsTooSmallOrAbsentIsRefused) {
    // One column short of the 80 that the menus need.
    Start("79");
    EXPECT_TRUE(Sees("at least 80 columns and 25 rows; this one has 79 and 25."));
    ExpectPutBack(1);
    const Outcome outcome = RunCommand({"OTIXMENU"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr("The menus need a terminal"));
}

}  // namespace
