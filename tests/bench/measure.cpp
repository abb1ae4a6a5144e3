/*
 * Runs jobs, times them and prints the lines of the table. MeasureJobs goes RUNS times through the
 * jobs for their times, then runs each once more under the time program for its memory, so that
 * this does not weigh on the times. Each command goes through RunJob, which ends the benchmark at
 * a failure.
 */
#include <algorithm>
#include <chrono>

#include "platform/console.h"
#include "platform/text.h"
#include "tests/bench/bench.h"
#include "tests/support/sandbox.h"

namespace {

constexpr int RUNS = 11;
// The status with which otf2bdf ends after a font that it has written in full.
constexpr int OTF2BDF_DONE = 8;

double PeakMb(const Job& job) {
    double peak = 0;
    for (Arguments command : job) {
        // GNU time writes the largest resident size in KB to the file peak, so 51200 gives 50 MB.
        // It ends with the status of the command it ran, so RunJob still sees a failure.
        command.insert(command.begin(), {"time", "-q", "-f", "%M", "-o", "peak"});
        RunJob({command});
        peak = std::max(peak, LeadingReal(FileText("peak")).value_or(0) / 1024);
    }
    return peak;
}

std::string Columns(std::optional<Cost> cost) {
    // Missing values become blanks of the same width, which keeps the later columns in place.
    return Format("%9s %7s", cost ? Format("%.1f", cost->milliseconds) : "",
                  cost && cost->peakMb ? Format("%.1f", *cost->peakMb) : "");
}

const char* Verdict(double value, double bar) { return value <= bar ? "" : "  MISSED"; }

}  // namespace

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    // Needs at least one value. Of 11 it takes the sixth; of an even number, the upper of the
    // middle two.
    return values[values.size() / 2];
}

void RunJob(const Job& job) {
    for (const Arguments& command : job) {
        if (const Outcome outcome = RunCommand(command); outcome.status != 0 && outcome.status != OTF2BDF_DONE) {
            PrintError("%s failed:\n%s%s", command[0], outcome.out, outcome.err);
            ExitProgram(1);
        }
    }
}

std::vector<Cost> MeasureJobs(const std::vector<Job>& jobs) {
    std::vector<std::vector<double>> times(jobs.size());
    for (int run = 0; run < RUNS; ++run)
        for (size_t n = 0; n < jobs.size(); ++n)
            times[n].push_back(Milliseconds([&] { RunJob(jobs[n]); }));
    std::vector<Cost> costs;
    for (size_t n = 0; n < jobs.size(); ++n)
        costs.push_back({Median(times[n]), PeakMb(jobs[n])});
    return costs;
}

void Report(const std::string& work, Cost ours, double bar, std::optional<Cost> peer) {
    // With a peer, 50 ms against 1000 ms give 0.05, which just meets a bar of 0.05.
    const double value = peer ? ours.milliseconds / peer->milliseconds : ours.milliseconds;
    Print("%-52s %s %s %7s %7s%s\n", work, Columns(ours), Columns(peer), peer ? Format("%.3f", value) : "",
          peer ? Format("%g", bar) : Format("%g ms", bar), Verdict(value, bar));
    ConsoleFlush();
}

void ReportShareOfCore(const std::string& work, double percent, double bar) {
    Print("%-52s %8.2f%% %40g%%%s\n", work, percent, bar, Verdict(percent, bar));
}
