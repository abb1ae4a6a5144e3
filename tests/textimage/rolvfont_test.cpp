/*
 * Runs the ROLVFONT command in a process of its own and judges it by exit status, standard error,
 * the files left in the sandbox and the dots of the image. Drawings are compared with each other
 * or with geometry, so no stored pictures are needed. The tests of stops and failures put fake
 * programs in the sandbox's tools folder, which RolvfontWithTools places first in PATH; a fake
 * signals its parent, fails, or goes on to the real program. Work files must be gone after a run,
 * unless it was killed outright.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/names.h"
#include "platform/text.h"
#include "tests/support/sandbox.h"
#include "tests/support/signals.h"
#include "tests/textimage/images.h"
#include "textimage/measures.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Splits at blanks without a shell, so no argument can hold a blank, and '>' or a backslash
// reaches the program as it is.
Outcome Rolvfont(const std::string& commandLine) { return RunCommand(Split("ROLVFONT " + commandLine, ' ')); }

// Demands a silent success and a folder with nothing but the log and the image, so call it before
// putting other files in the sandbox.
Image Made(const std::string& commandLine) {
    const Outcome run = Rolvfont(commandLine + " out.tif");
    EXPECT_EQ(run.status, 0) << commandLine;
    EXPECT_EQ(run.out + run.err, "") << commandLine;
    EXPECT_THAT(FolderContents(), testing::IsSubsetOf({"ROLVERR.LOG", "out.tif"})) << commandLine;
    return ReadImage("out.tif");
}

// What the shell's command line shows on a terminal that is its standard error.
std::string AtTerminal(const std::string& commandLine) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return "";
    }
    // ptsname returns a buffer that a later call may overwrite, so the name is copied.
    const std::string name = ptsname(terminal);
    // Reading ends where the last user of the other end has gone, so this one stays until the run is over.
    const int user = open(name.c_str(), O_RDWR | O_NOCTTY);
    // Nothing is read until the command has ended, so its output must fit in the terminal's own
    // buffer.
    RunCommand({"sh", "-c", commandLine + " 2>" + name});
    close(user);
    std::string shown;
    char buffer[4096];
    // On Linux the read fails once nobody holds the other end, and the loop takes that as the end.
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, got);
    close(terminal);
    return shown;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// With the toolkit's own programs behind those in the sandbox's "tools".
Outcome RolvfontWithTools(const std::string& commandLine) {
    // With exec the command takes the shell's place, so status and signals are those of ROLVFONT
    // itself. The shell parses the command line here, unlike in Rolvfont.
    return RunCommand({"sh", "-c", "PATH=\"$PWD/tools:$PATH\" exec ROLVFONT " + commandLine});
}

// Whether the process that a fake program noted in "tools/pid" still runs; it is ended if so.
bool StillRuns() {
    const int pid = std::stoi(FileText("tools/pid"));
    // The program name in this file stands in parentheses and may hold one itself, so the last ')'
    // is sought; the state letter follows after a blank. A state of Z is a process that has ended
    // and only waits to be collected, and an empty text means that it is gone.
    const std::string stat = ReadTextFile(Format("/proc/%d/stat", pid)).value_or("");
    const bool runs = !stat.empty() && stat[stat.rfind(')') + 2] != 'Z';
    if (runs)
        kill(pid, SIGKILL);
    return runs;
}

// Accepts ink in the 5 by 5 square around the rounded point, which leaves room for the rounding of
// a turned outline.
bool HasDotNear(const Image& image, double x, double y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.Has(std::lround(x) + dx, std::lround(y) + dy))
                return true;
    return false;
}

TEST(Rolvfont, TurnedTextIsTheUprightTextTurned) {
    Sandbox sandbox;
    const std::string command = "rotate FREE0005 Waffly --points 14 --angle ";
    const Image upright = Made(command + "0");
    // An almost empty image would pass the comparisons below, so the text must have a real width.
    ASSERT_GT(upright.Bounds().Width(), 150);
    for (const int angle : {30, 90, 120, 180, 210, -90, 300, 390}) {
        const Image turned = Made(command + std::to_string(angle));
        // The loop below only shows that ink is where it should be; the count shows that there is
        // not much more elsewhere.
        EXPECT_NEAR(turned.dots.size(), upright.dots.size(), upright.dots.size() / 10) << angle;
        const double cosine = std::cos(Radians(angle)), sine = std::sin(Radians(angle));
        // With y downwards this turns clockwise: at 90 degrees the dot (10, 0) goes to (0, 10),
        // below the reference point.
        for (const auto& [x, y] : upright.dots)
            ASSERT_TRUE(HasDotNear(turned, x * cosine - y * sine, x * sine + y * cosine)) << angle;
    }
}

TEST(Rolvfont, TypedCharactersGoThroughTheMap) {
    Sandbox sandbox;
    const std::string command = "rotate FREE0001 --points 12 --angle 0 ";
    // The same letter is given as code 233, as UTF-8 and, with the PC map, as code 130, so all
    // four images must agree.
    const Image latin = Made(command + "\\233@");
    EXPECT_EQ(Made(command + "\xC3\xA9@"), latin);
    EXPECT_EQ(Made(command + "\xC3\xA9@ --map PC"), latin);
    EXPECT_EQ(Made(command + "\\130@ --map pc.qmf"), latin);
}

// Where the ink lies around the reference point; angles count from `middle`.
struct Sector {
    // The start values lie outside what any dot can give, so the first dot replaces them; an image
    // without dots keeps them.
    double inner = 1e9, outer = 0, first = 360, last = -360;

    // Angles are folded into -180 to 180 around the middle. Ink on the far side from the middle
    // would be split between both ends and make the sector look like a full circle.
    Sector(const Image& image, double middle) {
        for (const auto& [x, y] : image.dots) {
            const double radius = std::hypot(x, y), angle = std::remainder(Degrees(std::atan2(x, -y)) - middle, 360);
            inner = std::min(inner, radius), outer = std::max(outer, radius);
            first = std::min(first, angle), last = std::max(last, angle);
        }
    }
};

TEST(Rolvfont, AnyTwoOfSizeRadiusAndArcGiveTheSameCircle) {
    Sandbox sandbox;
    for (const bool reverse : {false, true}) {
        const std::string command = Format("circle FREE0005 HEELLEEH --centre 200 %s", reverse ? "--reverse " : "");
        const Sector byArc(Made(command + "--points 12 --arc 100"), 200);
        // Reversed text has its baseline at the outer edge, other text at the inner one. The
        // radius measured from the first image is then given to the other two runs, each of which
        // leaves out a different value.
        const double radius = reverse ? byArc.outer : byArc.inner;
        for (const Sector& sector : {byArc, Sector(Made(command + Format("--points 12 --radius %.0f", radius)), 200),
                                     Sector(Made(command + Format("--arc 100 --radius %.0f", radius)), 200)}) {
            EXPECT_NEAR(reverse ? sector.outer : sector.inner, radius, 3) << reverse;
            EXPECT_NEAR(sector.outer - sector.inner, 37, 3) << reverse;
            EXPECT_NEAR(sector.first, -50, 4) << reverse;
            EXPECT_NEAR(sector.last, 50, 4) << reverse;
        }
    }
}

TEST(Rolvfont, CircleTextReadsInItsDirectionAndCanLean) {
    Sandbox sandbox;
    // The full stop is the only ink near the baseline, and comes last.
    const std::string command = "circle FREE0005 ^^. --points 24 --radius 300";
    // The lowest dot belongs to the full stop, and its x above 20 shows that the text ends on the
    // right. With --reverse at 180 the text stands at the bottom and must still read from left to
    // right.
    EXPECT_GT(std::ranges::max(Made(command).dots, {}, &std::pair<int, int>::second).first, 20);
    EXPECT_GT(std::ranges::max(Made(command + " --reverse --centre 180").dots, {}, &std::pair<int, int>::second).first,
              20);

    const std::string stem = "circle FREE0005 I --points 24 --radius 300";
    // A lean of 45 degrees moves the top of the stem right by its height, as the tangent is 1; 69
    // dots is that height.
    EXPECT_NEAR(Made(stem + " --oblique 45").Bounds().x1 - Made(stem).Bounds().x1, 69, 3);
}

TEST(Rolvfont, Ring) {
    Sandbox sandbox;
    EXPECT_EQ(Made("ring --radius 80").Bounds(), (Rect{-80, 80, -80, 80}));
    // A thickness of 5 covers radii 80 to 84, and half a circle around 90 degrees is the right
    // half, so x starts at 0.
    EXPECT_EQ(Made("ring --radius 80 --thickness 5 --centre 90 --arc 180").Bounds(), (Rect{0, 84, -84, 84}));
}

TEST(Rolvfont, FindsOutlinesInOlxdirAndShowsOnlyThisRunsWarnings) {
    Sandbox sandbox;
    PutFile("my faces/MINE0001.OLX", FileBytes(KV_DATA_DIR "/FREE0001.OLX"));
    PutFile("ROLVERR.LOG", "**** Error(rolvrot): earlier\r\n");
    const auto folder = ScopedSetting("OLXDIR", sandbox.Path("my faces"));
    // The arguments are passed as a list because the text holds blanks, a line break, quotes and
    // '>', and the output path holds a blank. None of them may change a batch line on the way.
    const Outcome run = RunCommand({"ROLVFONT", "circle", "mine0001", "a > b\n\"c\"", sandbox.Path("a b.tif"),
                                    "--points", "30", "--radius", "40"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "**** WARNING(rolvcir2): Text may not fit on circle.\n");
    EXPECT_THAT(FolderContents(), ElementsAre("ROLVERR.LOG", "a b.tif", "my faces"));
    // The log keeps its CR LF line ends and its earlier report, while standard error gets LF and
    // only the new warning.
    EXPECT_THAT(FileText("ROLVERR.LOG"), testing::StartsWith("**** Error(rolvrot): earlier\r\n"));
    EXPECT_THAT(FileText("ROLVERR.LOG"), HasSubstr("\n**** WARNING(rolvcir2): Text may not fit on circle.\r\n"));
}

TEST(Rolvfont, WhatAProgramShowsAndLogsIsShownOnce) {
    Sandbox sandbox;
    // With these two settings even this small ring of 3444 bytes counts as very large, which draws
    // the warning.
    const auto expanded = ScopedSetting("KV_EMS", "0"), onDisk = ScopedSetting("KV_MEMORY", "5000");
    const Outcome slow = Rolvfont("ring out.tif --radius 80");
    EXPECT_EQ(slow.status, 0);
    EXPECT_THAT(slow.err, testing::StartsWith("**** Warning(rolvcir4): Image size is very large(3444 bytes).\n"));
    EXPECT_THAT(slow.err, testing::EndsWith("**** Complete process will take a long time.\n"));
    const auto nowhere = ScopedSetting("TMP", sandbox.Path("missing"));
    const Outcome run = Rolvfont("ring out.tif --radius 80");
    EXPECT_EQ(run.status, 1);
    // The program both shows this report and writes it to its log, and the exact comparison proves
    // that ROLVFONT does not repeat it.
    EXPECT_EQ(run.err, "**** Error(rolvcir4):  The TMP folder '" + DosName(sandbox.Path("missing")) +
                           "' does not exist.\nROLVFONT: 'out.tif' was not made.\n");
}

// An ignored SIGCHLD stays ignored across exec, and the kernel then discards ended children
// without keeping their status for a wait. ROLVFONT must still tell success from failure, so one
// run of each kind is made.
TEST(Rolvfont, KnowsTheStatusOfItsProgramsWhenStartedWithChildSignalsIgnored) {
    Sandbox sandbox;
    const Image ring = Made("ring --radius 80");
    // The null trap of bash, unlike that of dash, ignores the signal in the program that the shell becomes.
    const std::string ignoring = "trap '' CHLD; exec ROLVFONT ring out.tif --radius 80";
    // Without this, the image of the run above could pass for the new one.
    std::filesystem::remove("out.tif");
    const Outcome made = RunCommand({"/bin/bash", "-c", ignoring});
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(ReadImage("out.tif"), ring);

    const auto expanded = ScopedSetting("KV_EMS", "0"), onDisk = ScopedSetting("KV_MEMORY", "100"),
               nowhere = ScopedSetting("TMP", sandbox.Path("missing"));
    const Outcome failed = RunCommand({"/bin/bash", "-c", ignoring});
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.err, HasSubstr("ROLVFONT: 'out.tif' was not made."));
    EXPECT_EQ(ReadImage("out.tif"), ring);
}

TEST(Rolvfont, TheProgramsRingAsTheyDoAlone) {
    Sandbox sandbox;
    const auto expanded = ScopedSetting("KV_EMS", "0"), onDisk = ScopedSetting("KV_MEMORY", "5000");
    const std::string warning = "**** Warning(rolvcir4): Image size is very large(3444 bytes).";
    // The same ring is drawn by the program alone and through ROLVFONT, and both must ring twice
    // and warn once on a terminal.
    for (const std::string commandLine : {"rolvcir4 80 1 0 360 0 out.tif", "ROLVFONT ring out.tif --radius 80"}) {
        const std::string shown = AtTerminal(commandLine);
        EXPECT_EQ(std::ranges::count(shown, '\a'), 2) << commandLine;
        EXPECT_EQ(Occurrences(shown, warning), 1) << commandLine;
        // Only the pipe of the ROLVFONT that says so leads to a terminal.
        const auto told = ScopedSetting("KV_ERROR_TERMINAL", "1");
        const Outcome run = RunCommand(Split(commandLine, ' '));
        EXPECT_EQ(run.status, 0) << commandLine;
        EXPECT_EQ(Occurrences(run.err, warning), 1) << commandLine;
        EXPECT_EQ(std::ranges::count(run.err, '\a'), 0) << commandLine << ": not a terminal";
    }

    // This fake rings before its report on standard error and logs the same report without the
    // bell and with CR LF. The two must be taken as one report.
    PutProgram("tools/rolvcir4",
               "printf '\\a**** Error(rolvcir4): Disk full.\\n' >&2\n"
               "printf '**** Error(rolvcir4): Disk full.\\r\\n' >>ROLVERR.LOG\nexit 1");
    const std::string shown = AtTerminal("PATH=\"$PWD/tools:$PATH\" ROLVFONT ring out.tif --radius 80");
    EXPECT_EQ(Occurrences(shown, "Disk full"), 1) << "a report after a bell is known as shown";
    EXPECT_EQ(std::ranges::count(shown, '\a'), 1);
}

TEST(Rolvfont, AFailureIsExplainedAndKeepsTheOldImage) {
    Sandbox sandbox;
    const struct {
        const char *commandLine, *reason;
    } cases[] = {
        {"square out.tif", "Unknown command 'square'"},
        {"ring out.tif --radius 0", "--radius takes a number"},
        {"ring out.tif --radius 9x", "--radius takes a number"},
        {"ring out.tif --radius", "--radius needs a value"},
        {"ring out.tif --radius 9 --reverse", "ring has no option --reverse"},
        {"ring --radius 9", "ring takes OUT.TIF"},
        {"ring a>out.tif --radius 9", "cannot hold the name"},
        {"ring out.tif --radius 40000", "**** Error(rolvcir4): Image is too large"},
        {"rotate FREE0001 a out.tif --points 9", "needs --points and --angle"},
        {"rotate NONE0001 a out.tif --points 9 --angle 0", "Unable to open outline file"},
        {"rotate FREE0001 a out.tif --points 9 --angle 0 --map NONE", "Unable to open map file"},
        {"rotate FREE0001 \xE2\x82\xAC out.tif --points 9 --angle 0", "no code for U+20AC"},
        {"rotate FREE0001 a out.tif --points 2000 --angle 0", "RGX: "},
        {"circle FREE0001 a out.tif --points 9 --radius 90 --arc 9", "exactly two"},
        {"circle FREE0001 a out.tif --points 2000 --arc 90", "RGX: "},
        {"circle FREE0001 . out.tif --points 12 --arc 360", "No radius makes the text span the arc"},
        {"circle FREE0001 ab no/out.tif --points 12 --arc 90", "Unable to open output file"},
    };
    // Bad arguments are refused by ROLVFONT itself, while reports that begin with a program's
    // name, as for a radius of 40000, come from a step already at work. Either way the old image
    // stays and no work file is left.
    for (const auto& c : cases) {
        PutFile("out.tif", "old");
        const Outcome run = Rolvfont(c.commandLine);
        EXPECT_EQ(run.status, 1) << c.commandLine;
        EXPECT_THAT(run.err, HasSubstr(c.reason));
        EXPECT_EQ(FileText("out.tif"), "old");
        EXPECT_THAT(FolderContents(), testing::IsSubsetOf({"ROLVERR.LOG", "out.tif"})) << c.commandLine;
    }
}

TEST(Rolvfont, AStopEndsItsProgramsAndLeavesTheFolderAsItWas) {
    Sandbox sandbox;
    PutFile("out.tif", "old");
    // The stop comes in the only program of a ring and in an early and a late one of a circle, so
    // it is tried both before and after other steps have left work files.
    const struct {
        const char *program, *commandLine;
    } steps[] = {
        {"rolvcir4", "ring out.tif --radius 80"},
        {"rolvcir1", "circle FREE0005 abc out.tif --points 12 --radius 300"},
        {"rolvcir3", "circle FREE0005 abc out.tif --points 12 --radius 300"},
    };
    const struct {
        const char* name;
        int number;
    } signals[] = {{"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"QUIT", SIGQUIT}};
    for (const auto& step : steps) {
        for (const auto& signal : signals) {
            // One that would take long, and does not hold the run's standard error.
            PutProgram(Format("tools/%s", step.program),
                       Format("echo $$ >\"%s\"\nkill -%s $PPID\nexec sleep 30 >/dev/null 2>&1",
                              sandbox.Path("tools/pid"), signal.name));
            const Outcome run = RolvfontWithTools(step.commandLine);
            // The status follows the shell's custom of 128 plus the signal number, such as 130 for
            // INT.
            EXPECT_EQ(run.status, 128 + signal.number) << step.program << ' ' << signal.name;
            EXPECT_EQ(run.err, "") << step.program << ' ' << signal.name;
            EXPECT_FALSE(StillRuns()) << step.program << ' ' << signal.name;
            EXPECT_EQ(FileText("out.tif"), "old");
            EXPECT_THAT(FolderContents(), ElementsAre("out.tif", "tools")) << step.program << ' ' << signal.name;
            // The next command line needs the real program again, as its fake stands in for
            // another step.
            std::filesystem::remove(Format("tools/%s", step.program));
        }
    }

    // Ctrl-C reaches every process of the group at once.
    PutProgram("tools/rolvcir3", "kill -INT 0");
    // setsid gives the run a process group of its own; otherwise kill with pid 0 would also reach
    // the test program.
    const Outcome run = RunCommand({"setsid", "sh", "-c",
                                    "PATH=\"$PWD/tools:$PATH\" exec ROLVFONT circle FREE0005 abc out.tif --points 12 "
                                    "--radius 300"});
    EXPECT_EQ(run.status, 128 + SIGINT);
    EXPECT_THAT(FolderContents(), ElementsAre("out.tif", "tools"));
}

// Every other signal whose default would end it is a stop too. PIPE and XFSZ are ignored, so that a write which they
// would end is reported as a failed one; those that a checker of the build catches are left to it.
TEST(Rolvfont, EverySignalThatWouldEndItIsAStop) {
    Sandbox sandbox;
    PutFile("out.tif", "old");
    for (const int signal : CatchableSignalsThatEnd()) {
        if (signal == SIGPIPE || signal == SIGXFSZ || CaughtByTheBuild(signal))
            continue;
        PutProgram("tools/rolvcir4", Format("echo $$ >\"%s\"\nkill -%d $PPID\nexec /bin/sleep 30 >/dev/null 2>&1",
                                            sandbox.Path("tools/pid"), signal));
        // Unlike the named signals above, these come from a list of what the system has, so the
        // fake sends them by number.
        const Outcome run = RolvfontWithTools("ring out.tif --radius 80");
        EXPECT_EQ(run.status, 128 + signal) << signal;
        EXPECT_EQ(run.err, "") << signal;
        EXPECT_FALSE(StillRuns()) << signal;
        EXPECT_EQ(FileText("out.tif"), "old") << signal;
        EXPECT_THAT(FolderContents(), ElementsAre("out.tif", "tools")) << signal;
    }
}

// Killed outright, it takes its programs with it, whatever it was started with ignored.
TEST(Rolvfont, ItsProgramsEndWithItWhateverItWasStartedWithIgnored) {
    Sandbox sandbox;
    // The pid is written whole before it can be read.
    PutProgram("tools/rolvcir4",
               Format("echo $$ >\"%s.new\"\n/bin/mv \"%s.new\" \"%s\"\nexec /bin/sleep 30 >/dev/null 2>&1",
                      sandbox.Path("tools/pid"), sandbox.Path("tools/pid"), sandbox.Path("tools/pid")));
    for (const std::string ignored : {"TERM", "HUP", "INT", "TERM HUP INT QUIT"}) {
        // The file of the last round would end the wait below at once and name a process that has
        // already ended.
        std::filesystem::remove("tools/pid");
        // The null trap of bash ignores the signal in the program that the shell becomes.
        const pid_t frontEnd =
            StartCommand({"/bin/bash", "-c",
                          "trap '' " + ignored + "; PATH=\"$PWD/tools:$PATH\" exec ROLVFONT ring out.tif --radius 80"});
        ASSERT_GT(frontEnd, 0);
        // Waits for up to 20 seconds, 2000 times 10 milliseconds, until the fake runs; a kill
        // before that would prove nothing.
        for (int waited = 0; !std::filesystem::exists("tools/pid") && waited < 2000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists("tools/pid")) << ignored;
        // KILL cannot be caught, so ROLVFONT has no chance to end its program here, and the
        // program must go without its help.
        kill(frontEnd, SIGKILL);
        ASSERT_EQ(waitpid(frontEnd, nullptr, 0), frontEnd);
        EXPECT_TRUE(EndsOnItsOwn(std::stoi(FileText("tools/pid")))) << ignored;
    }
}

// The fake writes a remark to the log in its own current folder and then stops the run. That
// remark must not reach the user's log, and no log may appear where there was none.
TEST(Rolvfont, AStopAddsNothingToTheLogAndSaysWhenTheImageWasMadeBeforeIt) {
    Sandbox sandbox;
    const struct {
        const char* name;
        int number;
    } signals[] = {{"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"QUIT", SIGQUIT}};
    for (const bool afterTheImage : {false, true}) {
        for (const auto& signal : signals) {
            for (const bool hadLog : {false, true}) {
                const std::string moment =
                    Format("%s %s, %s", afterTheImage ? "after" : "before", signal.name, hadLog ? "a log" : "no log");
                std::filesystem::remove("ROLVERR.LOG");
                if (hadLog)
                    PutFile("ROLVERR.LOG", "earlier\r\n");
                PutFile("out.tif", "old");
                // In the "after" case the fake first runs the real program, so the image is
                // finished before the signal; "|| exit" gives up if that fails. In the "before"
                // case the old image must stay.
                PutProgram(
                    "tools/rolvcir4",
                    Format("%sprintf '**** INFO: at work\\r\\n' >>ROLVERR.LOG\nkill -%s $PPID\n"
                           "exec sleep 30 >/dev/null 2>&1",
                           afterTheImage ? Format("\"%s/rolvcir4\" \"$@\" || exit\n", KV_BIN_DIR) : "", signal.name));
                const Outcome run = RolvfontWithTools("ring out.tif --radius 80");
                EXPECT_EQ(run.status, 128 + signal.number) << moment;
                // The status is the same in both cases, so this message is the only sign that the
                // image is new.
                EXPECT_EQ(run.err, afterTheImage ? "ROLVFONT: Stopped, but 'out.tif' was made.\n" : "") << moment;
                if (afterTheImage) {
                    EXPECT_EQ(ReadImage("out.tif").Bounds(), (Rect{-80, 80, -80, 80})) << moment;
                } else {
                    EXPECT_EQ(FileText("out.tif"), "old") << moment;
                }
                if (hadLog) {
                    EXPECT_EQ(FileText("ROLVERR.LOG"), "earlier\r\n") << moment;
                    EXPECT_THAT(FolderContents(), ElementsAre("ROLVERR.LOG", "out.tif", "tools")) << moment;
                } else {
                    EXPECT_THAT(FolderContents(), ElementsAre("out.tif", "tools")) << moment;
                }
            }
        }
    }
}

TEST(Rolvfont, AStopThatComesWhileTheLogIsAddedToChangesNothing) {
    Sandbox sandbox;
    // More reports than the pipe holds, so that the run waits in the middle of adding them.
    PutProgram("tools/rolvcir4",
               Format("echo $PPID >\"%s\"\nhead -c 100000 /dev/zero >>ROLVERR.LOG\nexec \"%s/rolvcir4\" \"$@\"",
                      sandbox.Path("tools/pid"), KV_BIN_DIR));
    // The user's log is a named pipe here. Opening it for reading without blocking succeeds before
    // there is a writer, and ROLVFONT can then open it for writing without waiting.
    ASSERT_EQ(mkfifo("ROLVERR.LOG", 0666), 0);
    const int log = open("ROLVERR.LOG", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(log, 0);
    Outcome run{};
    // RolvfontWithTools returns only when the run is over, and the run cannot end until this
    // thread empties the pipe, so it needs a thread of its own.
    std::thread rolvfont([&run] { run = RolvfontWithTools("ring out.tif --radius 80"); });
    const int full = fcntl(log, F_GETPIPE_SZ);
    int waiting = 0;
    // Once the pipe is full the run is held in the middle of its write, and that is the moment to
    // send the signal. The wait lasts 30 seconds at most.
    for (int tries = 0; tries < 3000 && waiting < full; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ioctl(log, FIONREAD, &waiting);
    }
    EXPECT_EQ(waiting, full) << "the run never filled the log's pipe";
    kill(std::stoi(FileText("tools/pid")), SIGTERM);
    std::string added;
    char buffer[4096];
    // A negative result means that the pipe is empty while the run still has it open; zero means
    // that the writer has closed it. Zero cannot come too early, since the full pipe showed that a
    // writer was there.
    for (ssize_t got; (got = read(log, buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            added.append(buffer, got);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(log);
    rolvfont.join();
    // The stop came too late to count: the status is 0, the image is there and all 100000 bytes
    // have reached the log.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(added.size(), 100000);
    EXPECT_EQ(ReadImage("out.tif").Bounds(), (Rect{-80, 80, -80, 80}));
}

TEST(Rolvfont, AStepThatFailsOnceTheImageIsInPlaceSaysThatItWasMade) {
    Sandbox sandbox;
    const struct {
        const char *ending, *shown;
    } cases[] = {
        {"kill -TERM $$", "ROLVFONT: Program did not run to its end: rolvcir4\n"},
        {"exit 3", ""},
    };
    // Both endings come after the real program has finished the image. A program ended by a signal
    // gets a line of its own, while exit 3 adds none.
    for (const auto& c : cases) {
        // An image was there before in one of the two rounds, and the message must be the same in
        // both, so it cannot rest on whether out.tif existed.
        for (const bool hadImage : {false, true}) {
            std::filesystem::remove("out.tif");
            if (hadImage)
                PutFile("out.tif", "old");
            PutProgram("tools/rolvcir4", Format("\"%s/rolvcir4\" \"$@\" || exit\n%s", KV_BIN_DIR, c.ending));
            const Outcome run = RolvfontWithTools("ring out.tif --radius 80");
            EXPECT_EQ(run.status, 1) << c.ending;
            EXPECT_EQ(run.err, c.shown + std::string("ROLVFONT: 'out.tif' was made, but a step of the run failed.\n"))
                << c.ending;
            EXPECT_EQ(ReadImage("out.tif").Bounds(), (Rect{-80, 80, -80, 80})) << c.ending;
        }
    }
}

TEST(Rolvfont, UnderAnAddressLimitItIsOutOfMemoryAndLeavesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the limits here";
#endif
    Sandbox sandbox;
    PutFile("out.tif", "old");
    // With a thread's stack of 8 MiB, not even the copy of the programs' reports can start.
    for (const int kilobytes : {4000, 6000, 8000}) {
        // ulimit counts in KiB, and a new thread's stack gets the size set by -s. The 8192 KiB of
        // a stack exceed even the largest limit, 8000.
        const Outcome run =
            RunCommand({"sh", "-c",
                        Format("ulimit -s 8192 && ulimit -v %d && exec ROLVFONT ring out.tif --radius 80", kilobytes)});
        EXPECT_EQ(run.status, 1) << kilobytes;
        EXPECT_EQ(run.err, "Error: Out of memory.\n") << kilobytes;
        EXPECT_EQ(FileText("out.tif"), "old") << kilobytes;
        EXPECT_THAT(FolderContents(), ElementsAre("out.tif")) << kilobytes;
    }
}

TEST(Rolvfont, ARunClearsWhatAKilledOneLeft) {
    Sandbox sandbox;
    // This ends ROLVFONT where it cannot clean up, so its work folder stays behind for the next
    // run to find.
    PutProgram("tools/rolvcir3", "kill -KILL $PPID");
    EXPECT_EQ(RolvfontWithTools("circle FREE0005 abcdef out.tif --points 12 --radius 300").status, 128 + SIGKILL);
    EXPECT_EQ(FolderContents().size(), 2) << "a work folder beside the tools";
    // One by its name that is not a run's: it has no lock with the run's mark.
    PutFile("rolvtmp.abcdef/rolvtmp.lck", "mine");
    std::filesystem::remove("tools/rolvcir3");
    // A ring clears what a circle left, so the clearing does not depend on the command. Only the
    // folder whose lock lacks the mark is kept, with its content.
    EXPECT_EQ(Rolvfont("ring out.tif --radius 80").status, 0);
    EXPECT_THAT(FolderContents(), ElementsAre("out.tif", "rolvtmp.abcdef", "tools"));
    EXPECT_THAT(FolderContents("rolvtmp.abcdef"), ElementsAre("rolvtmp.lck"));
}

TEST(Rolvfont, RunsShareAFolder) {
    Sandbox sandbox;
    // The second run starts in the user's folder while the first is at work.
    PutProgram("tools/rolvcir4", Format("if [ -z \"$INNER\" ]; then\n"
                                        "  (cd \"%s\" && INNER=1 ROLVFONT ring inner.tif --radius 40) || exit 1\n"
                                        "fi\nexec \"%s/rolvcir4\" \"$@\"",
                                        sandbox.Path(), KV_BIN_DIR));
    const Outcome run = RolvfontWithTools("ring out.tif --radius 80");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadImage("inner.tif").Bounds(), (Rect{-40, 40, -40, 40}));
    EXPECT_EQ(ReadImage("out.tif").Bounds(), (Rect{-80, 80, -80, 80}));
    EXPECT_THAT(FolderContents(), ElementsAre("inner.tif", "out.tif", "tools"));
}

TEST(Rolvfont, TakesNoFileThatItDidNotMake) {
    Sandbox sandbox;
    const std::string circle = "circle FREE0005 abc --points 12 --radius 300";
    // Made goes first because it allows no other files in the folder.
    const Image image = Made(circle);
    const std::vector<std::string> workNames = {"BITM0000.BMP", "rolvtmp.bat",  "rolc0001.jab", "rolcxxxx.str",
                                                "rolvrgx.bmp",  "rolcinfo.ifo", "rolcxxxx.ifo", "rolvtmp.lck"};
    // The steps use such names for their own work, so each file here would be overwritten or
    // deleted if they worked in the user's folder.
    for (const std::string& name : workNames)
        PutFile(name, "mine");
    EXPECT_EQ(Rolvfont(circle + " out.tif").status, 0);
    for (const std::string& name : workNames)
        EXPECT_EQ(FileText(name), "mine") << name;

    // An image takes any of their names.
    for (const std::string& name : workNames) {
        // The finished image replaces the user's file, although a work file of the same name was
        // in use during the run.
        EXPECT_EQ(Rolvfont(circle + ' ' + name).status, 0) << name;
        EXPECT_EQ(ReadImage(name), image) << name;
    }
    PutFile("ROLVERR.LOG", "reports\r\n");
    // The log is recognised in lower case and behind "./" too, since an image under that name
    // would replace the reports.
    for (const char* name : {"ROLVERR.LOG", "rolverr.log", "./ROLVERR.LOG"}) {
        const Outcome run = Rolvfont(circle + ' ' + name);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_THAT(run.err, HasSubstr("is the log of the programs")) << name;
    }
    EXPECT_EQ(FileText("ROLVERR.LOG"), "reports\r\n");
}

TEST(Rolvfont, NamesAFolderThatCanHoldNoMoreFiles) {
    Sandbox sandbox;
    // A disk of its own, whose every file is taken by its root folder or by the run that fills it.
    const auto inFullFolder = [](int files, const std::string& commandLine) {
        // The root folder takes one of the files that nr_inodes allows, so with 1 not even the
        // work folder can be made.
        return RunCommand({"unshare", "-rm", "sh", "-c",
                           Format("mkdir -p full && mount -t tmpfs -o size=4m,nr_inodes=%d none full && cd full && "
                                  "exec ROLVFONT %s",
                                  files, commandLine)});
    };
    const Outcome none = inFullFolder(1, "ring c.tif --radius 80");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err,
              "ROLVFONT: Unable to make a work folder: the disk of the current folder can hold no more files.\n");
    // Each further file lets the run get past the work folder and fail at a later point, where the
    // report must still name the full disk.
    for (int files = 2; files < 8; ++files) {
        const Outcome run = inFullFolder(files, "circle FREE0005 abc c.tif --points 12 --radius 300");
        EXPECT_EQ(run.status, 1) << files;
        EXPECT_THAT(run.err, HasSubstr("the disk of the current folder can hold no more files")) << files;
    }
}

}  // namespace
