/*
 * Times the editor's start, its redraws, a few of its tools and its idle load, and reports each
 * against a bar. The redraws and tools run EditorMain in this process under a WatchedHost, whose
 * script queues the input while the frames go to a window. The start needs a process of its own,
 * so BenchEditor has the benchmark run itself with FIRST_FRAME, which leads to ShowFirstFrame.
 * Data passes through the current folder: PutCharacter rewrites big.fon before each run that needs
 * it, and the start opens the font that the install job leaves.
 */
#include <chrono>
#include <filesystem>

#include "editor/shell/life_cycle.h"
#include "editor/windows/mapping.h"
#include "editor/windows/render.h"
#include "editor/windows/view.h"
#include "platform/host/window.h"
#include "platform/text.h"
#include "tests/bench/bench.h"
#include "tests/support/picture_font.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

namespace {

// The input is scripted, and every frame goes to a real window.
class WatchedHost : public ScriptedHost {
public:
    void VideoModeChanged() override { window_->VideoModeChanged(); }
    void ShowScreen() override { window_->ShowScreen(); }

    void RunEditor(const Arguments& arguments) {
        // Added after the caller's steps, so the editor ends when the script is through.
        Then([] { ExitProgram(0); });
        RunProgram(EditorMain, arguments);
    }

private:
    std::unique_ptr<Host> window_ = MakeWindowHost("glyd");
};

// Just above the baseline, where even the tallest fills whole bands.
void PutCharacter(CharPicture picture) {
    picture.top = static_cast<int>(picture.rows.size());
    PutFile("big.fon", HouseFontBytes({{'A', picture}}));
}

// Noise has the most runs to draw. Each zoom changes the whole window, so each is a whole frame too.
double WorstRedraw() {
    PutCharacter(NoisePicture(LARGEST_BITMAP));
    PutFile("big.cfg", "DEF CHAR 65\nIMAGE DEF 5\nFONT DEF 2\nDEF BITMAP 100 600\nHELP 0\nWINDOW 2 638 13 466 65\n");
    double worst = 0;
    WatchedHost host;
    host.Then([&] {
        for (const int x : {-6, -1, 0, 1, 2, 3, 8, 40}) {
            for (const int y : {-4, -1, 0, 1, 2, 3, 8, 30}) {
                std::vector<double> times;
                for (int run = 0; run < 3; ++run) {
                    // The origin moves by 8 in each run, so no run repeats the zoom before it.
                    // Redraw::No leaves the drawing to the next line, which times it alone.
                    SetWindowZoom({400 + 8 * run, 300}, {x, y}, *CurrentWindow(), Redraw::No);
                    times.push_back(Milliseconds([&] { RedrawWindow(*CurrentWindow()), host.ShowScreen(); }));
                }
                worst = std::max(worst, Median(times));
            }
        }
    });
    host.RunEditor({"big.fon", "A", "/cbig"});
    return worst;
}

// From the key that ends a command's questions until its result is on the screen, in the two usual windows.
double TimeTool(const CharPicture& character, const std::string& keys) {
    PutCharacter(character);
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        // Outside the script, because one step sets it and a later one reads it.
        std::chrono::steady_clock::time_point start;
        WatchedHost host;
        host.Then([] { QueueInput(CurrentWindow()->area.Centre()); }).Type(keys);
        host.Then([&] { start = std::chrono::steady_clock::now(), QueueInput(Keystroke{KEY_ENTER}); }).Then([&] {
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // A command that did nothing would be quick and pass for a good time, so it ends the
            // run.
            if (!CurrentWindow()->buffer->modified)
                throw ScriptEnded("The keys " + keys + " changed nothing.");
        });
        host.RunEditor({"big.fon", "A"});
    }
    return Median(times);
}

double WorstTool() {
    // The last Enter is missing from each string, since TimeTool sends it after starting its
    // clock.
    return std::max({TimeTool(NoisePicture(LARGEST_BITMAP, 1, 0), "tf"),
                     TimeTool(NoisePicture({400, 300}), "me200\r200"),
                     TimeTool(NoisePicture(LARGEST_BITMAP), "me90\r90"), TimeTool(NoisePicture({780, 580}), "mb8\r8")});
}

// The real program at its first prompt, where the cursor blinks.
double IdlePercent() {
    // The first field of schedstat is the time spent on the processor, in nanoseconds. It is read
    // after one second for the start and again five seconds later.
    constexpr char WATCH[] =
        R"(glyd & sleep 1; cut -d' ' -f1 /proc/$!/schedstat; sleep 5; cut -d' ' -f1 /proc/$!/schedstat
                                kill $!; wait)";
    const std::string nanoseconds = RunCommand({"sh", "-c", WATCH}).out;
    // A view into nanoseconds, from whose front each TakeReal takes one number, so before must be
    // read first.
    std::string_view rest = nanoseconds;
    const double before = TakeReal(rest).value(), after = TakeReal(rest).value();
    // Five seconds are 5e9 nanoseconds: 1e8 of them in use make 2 percent.
    return (after - before) / 5e9 * 100;
}

}  // namespace

int ShowFirstFrame(const Arguments& arguments) {
    WatchedHost().RunEditor(arguments);
    return 0;
}

void BenchEditor() {
    RunJob(InstallJob({"36"}));
    // The link leads to the running benchmark itself.
    const Job start = {{std::filesystem::read_symlink("/proc/self/exe"), FIRST_FRAME, "TR360RPN.USP", "R"}};
    Report("editor: start, first frame and end, 36 points", MeasureJobs({start})[0], 100);
    Report("editor: worst redraw of 800 x 600 dots", {WorstRedraw()}, 16);
    Report("editor: worst of fill, enlarge, reduce and bold", {WorstTool()}, 50);
    ReportShareOfCore("editor: idle, of one core", IdlePercent(), 2);
}
