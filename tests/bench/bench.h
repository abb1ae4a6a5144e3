// The benchmark: the toolkit beside general tools that do the same work.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/program.h"

// Programs that run one after the other.
using Job = std::vector<Arguments>;

struct Cost {
    double milliseconds;           // the median of several runs
    std::optional<double> peakMb;  // of the largest process
};

double Milliseconds(const std::function<void()>& work);
double Median(std::vector<double> values);
// A program that fails ends the benchmark.
void RunJob(const Job& job);
// The jobs take turns, so that a passing load on the machine falls on all of them.
std::vector<Cost> MeasureJobs(const std::vector<Job>& jobs);

// A line of the table. Without a peer the bar is in milliseconds, with one it is a share of the peer's time.
void Report(const std::string& work, Cost ours, double bar, std::optional<Cost> peer = std::nullopt);
void ReportShareOfCore(const std::string& work, double percent, double bar);

// An installer's run that leaves TRnnnRPN.USP for each size.
Job InstallJob(const Arguments& sizes);
void BenchPrograms();

void BenchEditor();
// The benchmark starts itself with this argument to time the editor from the start of its process.
constexpr char FIRST_FRAME[] = "--first-frame";
int ShowFirstFrame(const Arguments& arguments);
