#include "platform/console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/host.h"
#include "platform/keys.h"
#include "platform/program.h"

namespace {

using namespace std::chrono_literals;

// Set by a program for those that it starts, never by the user: the pipe through which their standard error reaches its
// terminal.
constexpr const char* ERROR_TERMINAL = "KV_ERROR_TERMINAL";

struct {
    std::string pendingErrors;  // standard error has no buffer of its own
    std::optional<std::string> heldOutput;
    Duration lastFlush{};
    bool errorsPassedToTerminal = false;
} console;

// The same for the two ends of a pipe, and empty for anything else.
std::string PipeIdentity(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISFIFO(status.st_mode))
        return "";
    return Format("%llu:%llu", static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
}

void FlushErrors() {
    std::fwrite(console.pendingErrors.data(), 1, console.pendingErrors.size(), stderr);
    console.pendingErrors.clear();
}

void Buffer(Stream stream, std::string_view text) {
    if (stream == Stream::Error) {
        std::fflush(stdout);
        console.pendingErrors += text;
    } else if (console.heldOutput) {
        *console.heldOutput += text;
    } else if (!text.empty()) {
        FlushErrors();
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
}

bool IsTerminal(Stream stream) {
    static const bool output = isatty(STDOUT_FILENO), error = isatty(STDERR_FILENO);
    return stream == Stream::Output ? output : error;
}

// True at most once in the interval.
bool Due(Duration& last, Duration interval) {
    const Duration now = CurrentHost().Now();
    if (now >= last && now - last < interval)
        return false;
    last = now;
    return true;
}

}  // namespace

void ConsoleWrite(Stream stream, std::string_view text) {
    Buffer(stream, text);
    if (stream == Stream::Error || IsTerminal(stream))
        ConsoleFlush();
}

void ConsoleProgress(Stream stream, std::string_view text) {
    Buffer(stream, text);
    if (IsTerminal(stream) && Due(console.lastFlush, 50ms))
        ConsoleFlush();
}

void ConsoleFlush() {
    std::fflush(stdout);
    FlushErrors();
}

void HoldConsoleOutput() { console.heldOutput.emplace(); }

void ReleaseConsoleOutput() {
    ConsoleWrite(Stream::Output, std::exchange(console.heldOutput, std::nullopt).value_or(""));
}

void TakeErrorTerminal() {
    const auto pipe = Setting(ERROR_TERMINAL);
    console.errorsPassedToTerminal = pipe && *pipe == PipeIdentity(STDERR_FILENO);
    unsetenv(ERROR_TERMINAL);
}

bool ErrorsReachTerminal() { return isatty(STDERR_FILENO) || console.errorsPassedToTerminal; }

ScopeGuard PassingErrorsOn(int pipe) {
    if (!ErrorsReachTerminal() || PipeIdentity(pipe).empty())
        return ScopeGuard(nullptr);
    setenv(ERROR_TERMINAL, PipeIdentity(pipe).c_str(), 1);
    return ScopeGuard([] { unsetenv(ERROR_TERMINAL); });
}

ScopeGuard HoldConsoleKeys() { return CurrentHost().HoldConsole(); }

bool ConsoleKeyWaiting() { return CurrentHost().ConsoleReady(); }

int ReadConsoleKey() { return NextConsoleKey().value_or(KEY_ESC); }

std::optional<int> NextConsoleKey() {
    ConsoleFlush();
    const auto key = CurrentHost().ReadConsole();
    return key == '\n' ? KEY_ENTER : key;
}

std::optional<std::string> ReadConsoleLine() {
    ConsoleFlush();
    std::string line;
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        if (c != '\r')
            line += c;
    return line.empty() && c != '\n' ? std::nullopt : std::optional(line);
}
