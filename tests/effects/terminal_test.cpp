// The real program in a real terminal. Its input is a named pipe, so that it is busy waiting for the font, and not
// reading keys, while they are typed.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "platform/format.h"
#include "tests/support/picture_font.h"
#include "tests/support/sandbox.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view QUESTION = "Do you want to ABORT(Y/N)?";

struct HalvexInTerminal : testing::Test {
    ~HalvexInTerminal() override { Tmux({"kill-server"}); }

    // Each run has a terminal of its own, so that it never meets the one before it while that is going away.
    std::string Tmux(Arguments command) const {
        command.insert(command.begin(), {"tmux", "-u", "-S", Format("socket%d", runs_), "-f", "/dev/null"});
        return RunCommand(command).out;
    }

    std::string Screen() const { return Tmux({"capture-pane", "-pJ"}); }

    // The script says how the program ended and whether the terminal's settings are as before.
    void Start(const std::string& input) {
        Tmux({"kill-server"});
        ++runs_;
        PutProgram("run", "PATH='" KV_BIN_DIR R"(':$PATH; before=$(stty -g)
            sh -c 'echo $$ > pid; exec halvex )" +
                              input + R"( out.usp'; status=$?
            [ "$before" = $(stty -g) ] && echo "restored, status $status"; read line)");
        Tmux({"new-session", "-d", "-x", "80", "-y", "25", "./run"});
    }

    // Halvex shows its banner, then waits for the font to come through the pipe.
    void StartWaitingForTheFont() {
        unlink("in.usp");
        ASSERT_EQ(mkfifo("in.usp", 0600), 0);
        Start("in.usp");
        ASSERT_TRUE(Sees("Halvex: Font outline and shadow."));
    }

    static void SendFont() {
        const Bytes font = SoftFontBytes({{'A', NoisePicture({30, 40})}, {'B', NoisePicture({20, 30}, 2)}});
        int pipe = -1;
        for (int tries = 0; tries < 2000 && pipe < 0; ++tries, std::this_thread::sleep_for(10ms))
            pipe = open("in.usp", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(pipe, 0) << "halvex never opened its input";
        EXPECT_EQ(write(pipe, font.data(), font.size()), std::ssize(font));
        close(pipe);
    }

    bool Sees(std::string_view text, int times = 1) {
        std::string screen;
        for (int tries = 0; tries < 2000; ++tries, std::this_thread::sleep_for(10ms)) {
            screen = Screen();
            int found = 0;
            for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1))
                ++found;
            if (found >= times)
                return true;
        }
        ADD_FAILURE() << '"' << text << "\" did not appear " << times << " times. The terminal shows:\n" << screen;
        return false;
    }

    void ExpectPutBack(int status) { EXPECT_TRUE(Sees(Format("restored, status %d", status))); }

    Sandbox sandbox;
    int runs_ = 0;
};

TEST_F(HalvexInTerminal, NoKeyTypedWhileItWorksIsEchoed) {
    StartWaitingForTheFont();
    // Swallowed one by one, then the question, which Ctrl-C answers with a break, and so the question once more.
    Tmux({"send-keys", "-l", "qqq"});
    Tmux({"send-keys", "Escape", "C-c"});
    SendFont();
    ASSERT_TRUE(Sees(QUESTION, 2));
    Tmux({"send-keys", "-l", "y"});
    ExpectPutBack(1);
    for (const char* echo : {"qqq", "^[", "^C"})
        EXPECT_THAT(Screen(), Not(HasSubstr(echo)));
}

TEST_F(HalvexInTerminal, EveryWayOutPutsTheTerminalBack) {
    PutFile("font.usp", SoftFontBytes({{'A', NoisePicture({30, 40})}}));
    Start("font.usp");
    ExpectPutBack(0);

    Start("missing.usp");
    ExpectPutBack(1);

    // A signal at the question is a break, which ends the wait for the answer: nobody has to type yes.
    for (const char* signal : {"INT", "TERM", "HUP", "QUIT"}) {
        SCOPED_TRACE(signal);
        StartWaitingForTheFont();
        Tmux({"send-keys", "Escape"});
        SendFont();
        ASSERT_TRUE(Sees(QUESTION));
        RunCommand({"sh", "-c", Format("kill -%s $(cat pid)", signal)});
        ExpectPutBack(1);
    }
}

}  // namespace
