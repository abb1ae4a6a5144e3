/*
 * Turns an entry function into an exit status. ExitProgram throws a private exception that the
 * plain RunProgram catches, so it works only below that call. The argc form first ignores two
 * signals and calls TakeErrorTerminal, then hands over to the plain form.
 */
#include "platform/program.h"

#include <csignal>
#include <cstdlib>
#include <new>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/names.h"
#include "platform/scope_guard.h"

namespace {

struct ProgramExit {
    int status;
};

}  // namespace

int RunProgram(const ProgramEntry& entry, const Arguments& arguments) {
    // Declared outside the try, so that it runs after the handlers too and flushes whatever they
    // leave to be flushed.
    const ScopeGuard flush(ConsoleFlush);
    try {
        return entry(arguments);
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const std::bad_alloc&) {
        PrintError("Error: Out of memory.\n");
        return 1;
    }
}

int RunProgram(const ProgramEntry& entry, int argc, char** argv) {
    // A closed pipe or a file size limit is a failed write, to be reported like any other.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    TakeErrorTerminal();
    // With argc 0 there is no program name to skip, and the list is empty.
    return RunProgram(entry, Arguments(argv + (argc > 0), argv + argc));
}

void ExitProgram(int status) { throw ProgramExit{status}; }

bool IsOption(std::string_view argument) {
    if (!argument.starts_with('/'))
        return argument.starts_with('-');
    // The search starts at 1 to pass over the leading '/': "/tmp/a" is a path, while "/q" is an
    // option unless such a file exists.
    return argument.find('/', 1) == std::string_view::npos && !FileExists(DosName(argument));
}

std::optional<std::string> Setting(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

int64_t NumericSetting(const std::string& name, int64_t fallback) {
    const std::string text = Setting(name).value_or("");
    char* end = nullptr;
    const int64_t value = std::strtoll(text.c_str(), &end, 10);
    // "12k" stops the conversion at the 'k' and so gives the fallback, as a negative number does.
    return text.empty() || *end || value < 0 ? fallback : value;
}
