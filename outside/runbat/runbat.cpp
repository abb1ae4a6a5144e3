#include "outside/runbat/runbat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include "outside/runbat/batch_line.h"
#include "outside/runbat/child_program.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/names.h"
#include "platform/scope_guard.h"
#include "platform/search.h"
#include "platform/text.h"

namespace {

// The toolkit's longest chain has four files. One left over from an earlier run can close a chain into a ring.
constexpr int MOST_BATCH_FILES = 32;
constexpr int LEVEL_NOT_RUN = 255;

// Where a line's standard output goes.
struct Output {
    int descriptor = STDOUT_FILENO;
    std::string_view name;  // as the line gives it; empty for the console
};

struct Batch {
    std::string_view reporter;                                   // the program whose name begins each failure's line
    std::map<std::string, std::optional<std::string>> programs;  // host paths, by the names in the lines
    std::optional<std::string> successor;                        // the batch file that is to take over
    int errorLevel = 0;
    bool failed = false;
};

void Fail(Batch& batch, std::string_view what, std::string_view name) {
    PrintError("%s: %s: %s\n", batch.reporter, what, name);
    batch.failed = true;
}

// Redirections make scratch files, line by line, so they are written directly and never synced. -1 with errno telling
// why when the file cannot be made.
int OpenOutput(const Redirection& output) {
    const auto path = HostPath(DosName(output.name));
    if (!path) {
        errno = ENOENT;  // on a drive that is not there
        return -1;
    }
    // Some file systems write a truncated file out when it is closed, which a new one is spared.
    struct stat status {};
    if (!output.append && lstat(path->c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_mode & S_IWUSR)
        unlink(path->c_str());
    return open(path->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (output.append ? O_APPEND : O_TRUNC), 0666);
}

std::string Cause(int error) { return error == ENOSPC ? "the disk is full" : LowercaseString(std::strerror(error)); }

// False with errno telling why, also when a part of the bytes went before the failure.
bool WriteWhole(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(written);
        else if (written == 0 || errno != EINTR)
            return false;
    }
    return true;
}

void Echo(Batch& batch, std::string_view text, const Output& output) {
    if (EqualsIgnoringCase(text, "ON") || EqualsIgnoringCase(text, "OFF"))
        return;
    if (output.descriptor == STDOUT_FILENO)
        return Print("%s\n", text);
    if (!WriteWhole(output.descriptor, Format("%s\r\n", text)))
        Fail(batch, "Unable to write", Format("%s: %s", output.name, Cause(errno)));
}

void Delete(Batch& batch, const Arguments& names) {
    for (const std::string& name : names)
        if (!RemoveFile(DosName(name)) && FileExists(DosName(name)))
            Fail(batch, "Unable to delete", name);
}

void Rename(Batch& batch, std::string_view operands) {
    const Arguments names = BatchWords(operands);
    if (names.size() != 2 || !RenameFile(DosName(names[0]), DosName(names[1])))
        Fail(batch, "Unable to rename", Trimmed(operands));
}

// Drops the condition of an IF from the text; none when it is malformed.
std::optional<bool> TakeCondition(const Batch& batch, std::string_view& text) {
    std::string test = UppercaseString(TakeWord(text));
    const bool negated = test == "NOT";
    if (negated)
        test = UppercaseString(TakeWord(text));
    const std::string operand = TakeBatchWord(text).value_or("");
    if (test == "EXIST")
        return FileExists(DosName(operand)) != negated;
    if (const auto level = LeadingInteger(operand); level && test == "ERRORLEVEL")
        return (batch.errorLevel >= *level) != negated;
    return std::nullopt;
}

const std::optional<std::string>& FindProgram(Batch& batch, const std::string& name) {
    const auto [entry, isNew] = batch.programs.try_emplace(name);
    if (isNew)
        if (const auto found = FindOnPath(AddDefaultExtension(DosName(name), "EXE")))
            entry->second = HostPath(*found);
    return entry->second;
}

void StartProgram(Batch& batch, const Arguments& words, const Output& output) {
    const auto& path = FindProgram(batch, words[0]);
    const auto status = path ? RunChildProgram(*path, words, output.descriptor) : std::nullopt;
    if (!path)
        Fail(batch, "Program not found", words[0]);
    else if (!status && !StopSignal())
        Fail(batch, "Program did not run to its end", words[0]);
    batch.errorLevel = status.value_or(LEVEL_NOT_RUN);
    batch.failed |= batch.errorLevel != 0;
}

void RunCommandText(Batch& batch, std::string_view command, const Output& output) {
    std::string_view operands = command;
    const std::string verb = TakeBatchWord(operands).value_or("");
    if (EqualsIgnoringCase(verb, "ECHO"))
        Echo(batch, operands.substr(operands.empty() ? 0 : 1), output);
    else if (EqualsIgnoringCase(verb, "DEL"))
        Delete(batch, BatchWords(operands));
    else if (EqualsIgnoringCase(verb, "REN"))
        Rename(batch, operands);
    else if (UppercaseString(verb).ends_with(".BAT"))
        batch.successor = DosName(verb);
    else if (!verb.empty())
        StartProgram(batch, BatchWords(command), output);
}

void RunLine(Batch& batch, const BatchLine& line) {
    std::string_view command = line.command;
    for (std::string_view rest = command; EqualsIgnoringCase(TakeWord(rest), "IF"); command = rest) {
        const auto holds = TakeCondition(batch, rest);
        if (!holds)
            return Fail(batch, "Syntax error", line.command);
        if (!*holds)
            return;
    }
    if (!line.output)
        return RunCommandText(batch, command, {});

    const int output = OpenOutput(*line.output);
    if (output < 0)
        return Fail(batch, "Unable to create", Format("%s: %s", line.output->name, Cause(errno)));
    const ScopeGuard closeOutput([output] { close(output); });
    RunCommandText(batch, command, {output, line.output->name});
}

// The file is read whole, so its lines may delete or rewrite it.
void RunFile(Batch& batch, const std::string& name) {
    const auto text = ReadTextFile(name);
    if (!text)
        return Fail(batch, "Unable to read batch file", name);
    for (const std::string& line : Split(*text, '\n')) {
        if (StopSignal())
            return;
        RunLine(batch, ParseBatchLine(line));
        if (batch.successor)
            break;
    }
}

}  // namespace

int RunBatchFile(std::string_view name, std::string_view reporter) {
    Batch batch{.reporter = reporter, .successor = std::string(name)};
    for (int count = 0; batch.successor && !StopSignal() && count < MOST_BATCH_FILES; ++count)
        RunFile(batch, *std::exchange(batch.successor, std::nullopt));
    if (batch.successor && !StopSignal())
        Fail(batch, "Batch files hand over without end", *batch.successor);
    return batch.failed || StopSignal() ? 1 : 0;
}

int RunbatMain(const Arguments& arguments) {
    if (arguments.size() != 1) {
        PrintError("Usage: RUNBAT batchfile\n");
        return 1;
    }
    return RunBatchFile(AddDefaultExtension(DosName(arguments[0]), "BAT"));
}
