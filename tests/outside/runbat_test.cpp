#include "outside/runbat/runbat.h"
#include "outside/runbat/child_program.h"

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/files.h"
#include "platform/format.h"

#include "tests/support/sandbox.h"
#include "tests/support/signals.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Runbat : testing::Test {
    Runbat() {
        PutProgram("tools/show", "printf '[%s]' \"$@\"; echo");
        PutProgram("tools/quit", "exit $1");
    }

    Outcome Run(std::string_view lines) {
        PutFile("test.bat", lines);
        return RunEntry(RunbatMain, {"TEST"});
    }

    Sandbox sandbox;
    ScopeGuard path = ScopedSetting("PATH", sandbox.Path("tools"));
};

TEST_F(Runbat, LinesDoWhatTheyDoUnderDos) {
    const struct {
        const char *lines, *out;
        int status;
    } cases[] = {
        {"ECHO OFF \r\n\r\necho  two blanks\r\nECHO ON\r\n", " two blanks\n", 0},
        {"ECHO >\nECHO \"\nECHO |\nECHO %\nECHO \\200", ">\n\"\n|\n%\n\\200\n", 0},
        {"SHOW a \"b  c\" /f\"C:\\d e\" \"x>y\" $HOME;* `id`", "[a][b  c][/fC:\\d e][x>y][$HOME;*][`id`]\n", 0},
        {"show a > NUL\nshow b", "[b]\n", 0},
        {"IF EXIST TEST.BAT echo yes\nIF EXIST none echo no\nif not exist none echo not", "yes\nnot\n", 0},
        {"quit 0\nif NOT ERRORLEVEL 1 echo fine", "fine\n", 0},
        {"quit 2\nif NOT ERRORLEVEL 1 echo a\nif ERRORLEVEL 2 echo b\nif ERRORLEVEL 3 echo c\nquit 0", "b\n", 1},
        {"absent\nif NOT ERRORLEVEL 1 echo fine\necho on we go", "on we go\n", 1},
        {"DEL none", "", 0},
        {"ren none other", "", 1},
        {"echo a > none\\file\necho b", "b\n", 1},
        {"echo a > /dev/full", "", 1},
        {"if what echo a", "", 1},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.lines);
        EXPECT_EQ(outcome.out, c.out) << c.lines;
        EXPECT_EQ(outcome.status, c.status) << c.lines;
    }
}

TEST_F(Runbat, WritesRenamesAndDeletesFilesItselfIncluded) {
    PutFile("a job", "old text that is longer");
    const Outcome outcome =
        Run("echo [job1] > \"A JOB\"\necho rle=1 >> \"a job\"\nshow x >> \"a job\"\nren \"a job\" kept\n"
            "echo x>gone\nIF EXIST GONE DEL GONE \nDEL test.bat\necho still here");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "still here\n");
    EXPECT_EQ(FileText("kept"), "[job1]\r\nrle=1\r\n[x]\n");
    EXPECT_THAT(FolderContents(), ElementsAre("kept", "tools"));
}

TEST_F(Runbat, NamesTheFileThatAnEchoCannotWriteAndWhy) {
    // The long line goes in part under a limit of 512 bytes.
    PutFile("test.bat", "echo hello > /dev/full\necho " + std::string(600, 'x') + " >> \"a b.txt\"");
    const std::string full = "RUNBAT: Unable to write: /dev/full: the disk is full\n";
    const struct {
        std::string commandLine, err;
    } cases[] = {
        {"exec RUNBAT test.bat", full},
        {"ulimit -f 1 && exec RUNBAT test.bat", full + "RUNBAT: Unable to write: a b.txt: file too large\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove("a b.txt");
        const Outcome run = RunCommand({"/bin/sh", "-c", c.commandLine});
        EXPECT_EQ(run.status, 1) << c.commandLine;
        EXPECT_EQ(run.err, c.err) << c.commandLine;
    }
}

TEST_F(Runbat, NamesTheFileThatARedirectionCannotMakeAndWhy) {
    const struct {
        std::string lines, commandLine, err;
    } cases[] = {
        {"echo a > none\\file\necho b > test.bat\\file\nshow c > Q:\\file", "exec RUNBAT test.bat",
         "RUNBAT: Unable to create: none\\file: no such file or directory\n"
         "RUNBAT: Unable to create: test.bat\\file: not a directory\n"
         "RUNBAT: Unable to create: Q:\\file: no such file or directory\n"},
        // A disk of its own whose only file is its root folder.
        {"echo d > \"a b.txt\"",
         "mkdir -p full && mount -t tmpfs -o size=1m,nr_inodes=1 none full && cd full && exec RUNBAT ../test.bat",
         "RUNBAT: Unable to create: a b.txt: the disk is full\n"},
    };
    const auto tools = ScopedSetting("PATH", sandbox.Path("tools") + ":/usr/bin:/bin");
    for (const auto& c : cases) {
        PutFile("test.bat", c.lines);
        const Outcome run = RunCommand({"unshare", "-rm", "sh", "-c", c.commandLine});
        EXPECT_EQ(run.status, 1) << c.lines;
        EXPECT_EQ(run.err, c.err) << c.lines;
    }
}

TEST_F(Runbat, HandsOverForGoodButNotWithoutEnd) {
    PutFile("next.bat", "echo next");
    EXPECT_EQ(Run("if NOT ERRORLEVEL 1 NEXT.BAT\necho back").out, "next\n");
    EXPECT_THAT(Run("none.bat").err, HasSubstr("RUNBAT: Unable to read batch file: none.bat"));
    const Outcome ring = Run("test.bat");
    EXPECT_EQ(ring.status, 1);
    EXPECT_THAT(ring.err, HasSubstr("without end"));
}

TEST_F(Runbat, AStopEndsTheProgramThatRunsAndTheBatch) {
    PutFile("test.bat", "hold\necho after > after.txt");
    const struct {
        const char* name;
        int number;
    } signals[] = {{"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"QUIT", SIGQUIT}};
    for (const auto& signal : signals) {
        PutProgram("tools/hold", Format("echo $$ >\"%s\"\nkill -%s $PPID\nexec sleep 30 >/dev/null 2>&1",
                                        sandbox.Path("tools/pid"), signal.name));
        const Outcome run = RunCommand({"RUNBAT", "test.bat"});
        EXPECT_EQ(run.status, 128 + signal.number) << signal.name;
        EXPECT_EQ(run.err, "") << signal.name;
        const int pid = std::stoi(FileText("tools/pid"));
        const std::string stat = ReadTextFile(Format("/proc/%d/stat", pid)).value_or("");
        EXPECT_TRUE(stat.empty() || stat[stat.rfind(')') + 2] == 'Z') << signal.name << ": the program still runs";
        kill(pid, SIGKILL);
        EXPECT_THAT(FolderContents(), ElementsAre("test.bat", "tools")) << signal.name;
    }

    // One started in the background by a shell ignores Ctrl-C, and so do its programs.
    PutProgram("tools/hold", "kill -INT $PPID");
    const Outcome run = RunCommand({"/bin/sh", "-c", "trap '' INT; exec RUNBAT test.bat"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(FolderContents(), ElementsAre("after.txt", "test.bat", "tools"));
}

// Every other signal whose default would end it is a stop too, but for PIPE and XFSZ, which it ignores so that a write
// which they would end is reported as a failed one, and for those that a checker of the build catches.
TEST_F(Runbat, EverySignalThatWouldEndItIsAStop) {
    PutFile("test.bat", "hold\necho after > after.txt");
    const std::string got = sandbox.Path("tools/got");
    for (const int signal : CatchableSignalsThatEnd()) {
        if (signal == SIGPIPE || signal == SIGXFSZ || CaughtByTheBuild(signal))
            continue;
        // The program notes the signal that it is passed.
        PutProgram("tools/hold",
                   Format("trap 'echo %d >\"%s\"; exit 0' %d\nkill -%d $PPID\nwhile :; do /bin/sleep 0.01; done",
                          signal, got, signal, signal));
        const Outcome run = RunCommand({"RUNBAT", "test.bat"});
        EXPECT_EQ(run.status, 128 + signal) << signal;
        EXPECT_EQ(run.err, "") << signal;
        EXPECT_EQ(FileText(got), Format("%d\n", signal));
        std::filesystem::remove(got);
        EXPECT_THAT(FolderContents(), ElementsAre("test.bat", "tools")) << signal;
    }
}

// Killed outright, it takes the program that runs with it, whatever it was started with ignored.
TEST_F(Runbat, TheProgramThatRunsEndsWithItWhateverItWasStartedWithIgnored) {
    PutFile("test.bat", "hold");
    const std::string pid = sandbox.Path("tools/pid");
    PutProgram(
        "tools/hold",
        Format("echo $$ >\"%s.new\"\n/bin/mv \"%s.new\" \"%s\"\nexec /bin/sleep 30 >/dev/null 2>&1", pid, pid, pid));
    for (const std::string ignored : {"TERM", "HUP", "INT", "TERM HUP INT QUIT"}) {
        std::filesystem::remove(pid);
        // The null trap of bash ignores the signal in the program that the shell becomes.
        const pid_t frontEnd = StartCommand({"/bin/bash", "-c", "trap '' " + ignored + "; exec RUNBAT test.bat"});
        ASSERT_GT(frontEnd, 0);
        for (int waited = 0; !std::filesystem::exists(pid) && waited < 2000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(pid)) << ignored;
        kill(frontEnd, SIGKILL);
        ASSERT_EQ(waitpid(frontEnd, nullptr, 0), frontEnd);
        EXPECT_TRUE(EndsOnItsOwn(std::stoi(FileText(pid)))) << ignored;
    }
}

// A fault of its own still ends it, for waiting for it to pass would only meet it again. A checker of the build may
// have caught the fault itself and end otherwise; one that ran on until its processor time was up was never ended.
TEST(RunbatStops, AFaultOfItsOwnStillEndsIt) {
    const auto faulted = [] {
        const rlimit seconds{5, 5}, noCore{0, 0};
        setrlimit(RLIMIT_CPU, &seconds);
        setrlimit(RLIMIT_CORE, &noCore);
        HoldStops();
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    };
    const auto ended = [](int status) { return status != 0 && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL); };
    EXPECT_EXIT(faulted(), ended, "");
}

TEST_F(Runbat, KnowsTheStatusOfItsProgramsWhenStartedWithChildSignalsIgnored) {
    PutFile("test.bat",
            "quit 3\nif NOT ERRORLEVEL 1 echo wrong\nif ERRORLEVEL 4 echo lost\nif ERRORLEVEL 3 echo three");
    // The null trap of bash, unlike that of dash, ignores the signal in the program that the shell becomes.
    for (const std::string trap : {"", "trap '' CHLD; "}) {
        const Outcome run = RunCommand({"/bin/bash", "-c", trap + "exec RUNBAT test.bat"});
        EXPECT_EQ(run.status, 1) << trap;
        EXPECT_EQ(run.out, "three\n") << trap;
        EXPECT_EQ(run.err, "") << trap;
    }
}

TEST_F(Runbat, AProgramWhoseEndCannotBeWaitedForDidNotRunToItsEnd) {
    // Children whose parent asks not to wait for them are reaped by the kernel.
    struct sigaction reaped {
    }, old{};
    reaped.sa_handler = SIG_DFL;
    reaped.sa_flags = SA_NOCLDWAIT;
    sigaction(SIGCHLD, &reaped, &old);
    const ScopeGuard restore([&old] { sigaction(SIGCHLD, &old, nullptr); });
    const Outcome run = Run("quit 0\nif NOT ERRORLEVEL 1 echo wrong");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "RUNBAT: Program did not run to its end: quit\n");
}

TEST_F(Runbat, PassesOnNothingThatItWasToldOfItsStandardError) {
    PutProgram("tools/told", "echo \"${KV_ERROR_TERMINAL:-nothing}\"");
    PutFile("test.bat", "told");
    const auto told = ScopedSetting("KV_ERROR_TERMINAL", "1");
    EXPECT_EQ(RunCommand({"RUNBAT", "test.bat"}).out, "nothing\n");
}

}  // namespace
