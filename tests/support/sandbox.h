// A test's own folder and settings, and ways to run programs in it. Paths here are the host's.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/program.h"
#include "platform/scope_guard.h"

// An empty folder, with a blank in its name, that is the current one while it lives.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    std::string Path(const std::string& name = "") const { return name.empty() ? folder_ : folder_ / name; }

private:
    std::filesystem::path folder_, previous_;
};

// Sets an environment variable until the guard ends; an empty value unsets it.
ScopeGuard ScopedSetting(const std::string& name, const std::string& value);

// Makes the folders on the way too.
void PutFile(const std::string& path, std::string_view content);
void PutFile(const std::string& path, ByteView content);
// A program made of shell commands.
void PutProgram(const std::string& path, const std::string& commands);
// A missing file fails the test.
std::string FileText(const std::string& path);
Bytes FileBytes(const std::string& path);
// Every entry of a folder, hidden ones too, in order.
std::vector<std::string> FolderContents(const std::string& path = ".");

struct Outcome {
    int status;
    std::string out, err;
};

// Runs a program's entry in this process, where a scripted host can make its operations fail.
Outcome RunEntry(const ProgramEntry& entry, const Arguments& arguments);
// Runs a real program, with the toolkit's own first on the PATH. One killed by a signal has 128 and its number.
Outcome RunCommand(const Arguments& command, const std::string& input = "");
// Starts a real program in the same way, with no input and its output thrown away, and does not wait for it; 0 when it
// cannot be started.
pid_t StartCommand(const Arguments& command);
// Waits for a process that is not this one's child to end, for as long as a loaded machine could need; whether it
// ended. One that has not is ended.
bool EndsOnItsOwn(pid_t process);
