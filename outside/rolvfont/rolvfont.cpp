#include "outside/rolvfont/rolvfont.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "installer/generator/batch_names.h"
#include "installer/generator/job_file.h"
#include "outside/rolvfont/request.h"
#include "outside/rolvfont/work_folder.h"
#include "outside/runbat/runbat.h"
#include "platform/console.h"
#include "platform/ending_signals.h"
#include "platform/files.h"
#include "platform/names.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "textimage/circle_job.h"
#include "textimage/error_log.h"
#include "textimage/measures.h"
#include "textimage/width_table.h"

namespace {

constexpr std::string_view FIRST_BATCH = "rolvtmp.bat";
constexpr int IMAGE_DPI = 300;

constexpr std::string_view HELP =
    R"(Makes turned text, text around a circle and rings as one-bit TIFF images of 300 dpi.

  ROLVFONT rotate OUTLINE TEXT OUT.TIF --points P --angle A [--spacing PERCENT] [--map MAP]
  ROLVFONT circle OUTLINE TEXT OUT.TIF (two of --points P, --radius R, --arc DEGREES)
                  [--centre DEGREES] [--reverse] [--oblique DEGREES] [--map MAP]
  ROLVFONT ring OUT.TIF --radius R [--thickness Q] [--centre DEGREES] [--arc DEGREES]

  OUTLINE      an outline file in OLXDIR or among the toolkit's (FREE0001), or a path to one
  TEXT         the text, or @FILE for a file's first line; \ddd and \xhh give a code, \\ a backslash
  --points     size of the text
  --angle      degrees clockwise; 0 runs to the right
  --spacing    extra room after each character; negative tightens
  --map        symbol set (US, R8, EC, PC or a .QMF file); without one, codes are Latin-1
  --radius     dots from the centre to the baseline, or to the ring
  --arc        degrees that the text or the ring spans
  --centre     where the middle of that arc lies, clockwise from 12 o'clock (default 0)
  --reverse    run anticlockwise, for the foot of a seal: --reverse --centre 180
  --oblique    lean the characters to the right
  --thickness  dots outwards from the radius; negative goes inwards (default 1)
)";

std::string WithCause(std::string_view failure, std::string_view cause) {
    return cause.empty() ? std::string(failure) : Format("%s: %s", failure, cause);
}

void RequireWritten(bool written) {
    if (!written)
        RefuseRequest(WithCause("Unable to write work files in the current folder", DiskShortage()));
}

// Each of these writes the files that an image starts from, and gives the batch lines that make it.

std::string PrepareRotatedText(const Request& request) {
    const GeneratorJobFile job{.font = request.outline,
                               .bitmapName = std::string(GENERATED_FONT),
                               .charSetName = std::string(TEXT_CHAR_SET),
                               .points = *request.points,
                               .hdpi = IMAGE_DPI,
                               .vdpi = IMAGE_DPI,
                               .rotationAngle = ReducedAngle(*request.angle),
                               .runLength = true,
                               .kerning = true};
    RequireWritten(WriteTextFile(TEXT_JOB, GeneratorJobText(job)) && WriteTextFile(TEXT_FILE, request.text) &&
                   WriteFile(TEXT_CHAR_SET, CharSetBytes(CharSetOfText(request.map, request.text))));
    return Format("RGX %s\nIF NOT ERRORLEVEL 1 rolvrot %s %.4f @%s %s %s 0 0 %.0f\n", TEXT_JOB, GENERATED_FONT,
                  job.rotationAngle, TEXT_FILE, BatchName(request.output),
                  request.map.Loaded() ? BatchName(request.map.name) : "$", request.spacing.value_or(0));
}

double GuessedPointSize(const Request& request) {
    const int width = TextWidth(BuildWidthTable().value_or(WidthTable()), request.map, request.text);
    return width > 0 ? Radians(*request.arc) * *request.radius / width * WIDTH_TABLE_POINTS : 0;
}

// The advance is measured a little way up the characters, so that they neither crowd nor gape on the curve. This undoes
// ReferenceRadius, but keeps clear of the centre.
double TextRadius(const Request& request) {
    const double radius = *request.radius, points = request.points ? *request.points : GuessedPointSize(request);
    return request.reverse ? std::max(radius - points, radius / 2) : radius + points / 3;
}

std::string PrepareCircularText(const Request& request) {
    const CircleJob job{.pointSize = request.points.value_or(0),
                        .centreAngle = ReducedAngle(request.centre.value_or(0)),
                        .referenceRadius = request.radius.value_or(0),
                        .radiusAdjustment = 0,
                        .textRadius = request.radius ? TextRadius(request) : 0,
                        .directionFlag = request.reverse,
                        .arcAngle = request.arc.value_or(0),
                        .obliqueAngle = request.oblique.value_or(0),
                        .text = request.text,
                        .outputFile = request.output,
                        .mapFile = request.map.name};
    RequireWritten(WriteCircleJob(job, UNNUMBERED_JOB));
    return Format("rolvcir1 %s\nIF NOT ERRORLEVEL 1 %s\n", BatchName(request.outline), GENERATOR_BATCH);
}

std::string PrepareRing(const Request& request) {
    return Format("rolvcir4 %f %f %f %f 0 %s\n", *request.radius, request.thickness.value_or(1),
                  request.centre.value_or(0), request.arc.value_or(FULL_TURN), BatchName(request.output));
}

// The programs work in a folder of their own, so a folder that a setting gives from the current one is named in full
// for them.
ScopeGuard FullSettings() {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here))
        return ScopeGuard(nullptr);
    const auto full = [&here](const std::string& folder) {
        return folder.empty() || folder.starts_with('/') ? folder : Format("%s/%s", here, folder);
    };
    std::vector<std::pair<const char*, std::string>> old;
    if (const auto folder = Setting("TMP")) {
        old.emplace_back("TMP", *folder);
        setenv("TMP", full(*folder).c_str(), 1);
    }
    if (const auto folders = Setting("PATH")) {
        std::string path;
        for (const std::string& folder : Split(*folders, ':'))
            path += (path.empty() ? "" : ":") + full(folder);
        old.emplace_back("PATH", *folders);
        setenv("PATH", path.c_str(), 1);
    }
    return ScopeGuard([old] {
        for (const auto& [name, value] : old)
            setenv(name, value.c_str(), 1);
    });
}

// Hides the programs' counters and echoes. Their errors go to standard error and to the log.
ScopeGuard SilenceOutput() {
    ConsoleFlush();
    const int saved = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0), sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0)
        dup2(sink, STDOUT_FILENO);
    close(sink);
    return ScopeGuard([saved] {
        ConsoleFlush();
        dup2(saved, STDOUT_FILENO);
        close(saved);
    });
}

void WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return;
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
}

// Lets the programs' standard error through as it comes and keeps a copy of it, so that the reports which they also
// put in the log are not shown twice. When standard error reaches a terminal the programs are told so, and ring as they
// would alone; their bells go through, but are no part of the copy.
ScopeGuard CopyErrors(std::string& copy) {
    ConsoleFlush();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return ScopeGuard(nullptr);
    const int reader = ends[0], writer = ends[1], saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const ScopeGuard closeWriter([writer] { close(writer); });
    ScopeGuard closeReader([reader] { close(reader); });
    if (saved < 0)
        return ScopeGuard(nullptr);
    // Whatever a shortage of memory can refuse is had before standard error goes into the pipe, so that the shortage is
    // reported where it is seen.
    const auto told = std::make_shared<ScopeGuard>(PassingErrorsOn(writer));
    const auto copier = std::make_shared<std::thread>();
    ScopeGuard copying([saved, copier, told] {
        ConsoleFlush();
        // The copier ends when the last writer is gone, and writes to the saved stream until then.
        dup2(saved, STDERR_FILENO);
        if (copier->joinable())
            copier->join();
        close(saved);
    });
    try {
        *copier = std::thread([reader, saved, &copy] {
            char buffer[4096];
            for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) != 0;) {
                if (got < 0 && errno != EINTR)
                    break;
                const std::string_view bytes(buffer, std::max<ssize_t>(got, 0));
                // What is missing from the copy is shown twice rather than not at all.
                try {
                    copy += bytes;
                } catch (const std::bad_alloc&) {
                }
                WriteAll(saved, bytes);
            }
            std::erase(copy, '\a');
            close(reader);
        });
    } catch (const std::system_error&) {
        // The thread's stack is what a limited address space refuses first.
        throw std::bad_alloc();
    }
    closeReader.Dismiss();
    dup2(writer, STDERR_FILENO);
    return copying;
}

// The file that a name leads to. The programs put a new image in place as a new file, so an image is known to be new
// even when a program ended before it could say so.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& name) {
    const auto path = HostPath(name);
    struct stat status {};
    if (!path || stat(path->c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

struct Run {
    bool succeeded = false;  // every step of the batch
    bool made = false;       // a new image took the place of the output
    std::string shortage;    // why the work folder's disk took no more, when it did not
    Bytes reports;           // what the programs logged
};

Run MakeImage(const Request& request, std::string& errorsShown) {
    const ScopeGuard settings = FullSettings();
    const WorkFolder folder;
    const ScopeGuard inside = folder.Enter();
    const std::string lines = request.kind == ImageKind::Rotate   ? PrepareRotatedText(request)
                              : request.kind == ImageKind::Circle ? PrepareCircularText(request)
                                                                  : PrepareRing(request);
    RequireWritten(WriteTextFile(FIRST_BATCH, lines));
    const auto old = IdentityOf(request.output);
    Run run;
    {
        const ScopeGuard silence = SilenceOutput(), copy = CopyErrors(errorsShown);
        run.succeeded = !StopSignal() && RunBatchFile(FIRST_BATCH, "ROLVFONT") == 0;
    }
    const auto image = IdentityOf(request.output);
    run.made = image && image != old;
    if (!run.succeeded)
        run.shortage = DiskShortage();
    run.reports = ReadFile(ERROR_LOG).value_or(Bytes());
    return run;
}

// Those that the programs have not shown on standard error already.
void ShowReports(ByteView reports, std::string_view errorsShown) {
    std::vector<std::string> shown = Split(errorsShown, '\n');
    for (const std::string& line : Split(DecodeText(reports), '\n')) {
        if (!line.starts_with("**** ") || line.starts_with("**** INFO"))
            continue;
        if (const auto same = std::ranges::find(shown, line); same != shown.end())
            shown.erase(same);
        else
            PrintError("%s\n", line);
    }
}

// The log in the user's folder, which the programs would have written had they worked there.
void AddToLog(ByteView reports) {
    if (reports.empty())
        return;
    File log(ERROR_LOG, OpenMode::Append);
    log.Write(reports);
    if (!log.Commit())
        PrintError("ROLVFONT: Unable to add the reports to %s.\n", ERROR_LOG);
}

// Once the work folder is gone the outcome is settled, and a stop could only make what is said of it untrue. So from
// then on stops wait for the end of the program, which drops them.
void HoldBackLateStops() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals())
        sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

int RolvfontMain(const Arguments& arguments) {
    if (arguments.empty() || std::ranges::count(arguments, "--help") > 0) {
        ConsoleWrite(arguments.empty() ? Stream::Error : Stream::Output, HELP);
        return arguments.empty() ? 1 : 0;
    }
    const Request request = ParseRequest(arguments);
    std::string errorsShown;
    const Run run = MakeImage(request, errorsShown);
    HoldBackLateStops();
    ShowReports(run.reports, errorsShown);
    // A stop leaves the user's folder as it was, but for an image that was made before it.
    if (StopSignal()) {
        if (run.made)
            PrintError("ROLVFONT: Stopped, but '%s' was made.\n", request.outputAsGiven);
        return 1;
    }
    AddToLog(run.reports);
    if (run.succeeded)
        return 0;
    if (run.made)
        RefuseRequest(Format("'%s' was made, but a step of the run failed", request.outputAsGiven));
    RefuseRequest(WithCause(Format("'%s' was not made", request.outputAsGiven), run.shortage));
}
