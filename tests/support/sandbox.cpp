/*
 * Gives a test a temporary current folder, short-lived environment settings and ways to run code
 * with its output captured. RunEntry runs an entry inside this process by pointing the standard
 * streams at temporary files, while RunCommand and StartCommand spawn a real child. Both capturing
 * routes end in Drain, which must come after the writer is done: once the streams are restored, or
 * once the child has been waited for. The current folder, the environment and the standard streams
 * belong to the whole process, so a destructor or a guard puts them back.
 */
#include "tests/support/sandbox.h"

#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "platform/format.h"

namespace fs = std::filesystem;

namespace {

// The size comes from seeking to the end, and pread then reads from offset 0 whatever the file
// position is. Closing the stream also deletes the file when it came from tmpfile.
std::string Drain(FILE* file) {
    std::string text(lseek(fileno(file), 0, SEEK_END), '\0');
    EXPECT_EQ(pread(fileno(file), text.data(), text.size(), 0), std::ssize(text));
    std::fclose(file);
    return text;
}

void ChangeSetting(const std::string& name, const std::string& value) {
    if (value.empty())
        unsetenv(name.c_str());
    else
        setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace

Sandbox::Sandbox() : previous_(fs::current_path()) {
    // mkdtemp replaces the six X in place, so the name has to be a writable string.
    std::string name = fs::temp_directory_path() / "kv test XXXXXX";
    // Links in the temporary path are resolved, so that Path agrees with what the system reports
    // as the current folder.
    folder_ = fs::canonical(mkdtemp(name.data()));
    fs::current_path(folder_);
}

Sandbox::~Sandbox() {
    // The process leaves the folder first, so that it does not stand in one that has been removed.
    fs::current_path(previous_);
    fs::remove_all(folder_);
}

ScopeGuard ScopedSetting(const std::string& name, const std::string& value) {
    // The old value is read before the change. A variable that was unset or empty gives "" here,
    // which ChangeSetting turns back into unset.
    ScopeGuard restore([name, old = Setting(name).value_or("")] { ChangeSetting(name, old); });
    ChangeSetting(name, value);
    return restore;
}

void PutFile(const std::string& path, std::string_view content) {
    // A bare name such as "plain" has an empty parent, so the current folder is put in front of it
    // first.
    fs::create_directories(fs::absolute(path).parent_path());
    EXPECT_TRUE(std::ofstream(path, std::ios::binary) << content) << "cannot write " << path;
}

void PutFile(const std::string& path, ByteView content) { PutFile(path, AsText(content)); }

void PutProgram(const std::string& path, const std::string& commands) {
    PutFile(path, "#!/bin/sh\n" + commands + '\n');
    fs::permissions(path, fs::perms::owner_all);
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << path;
    // An empty file inserts no characters, which merely sets the string stream's fail state; the
    // result is still an empty string.
    return (std::ostringstream() << file.rdbuf()).str();
}

Bytes FileBytes(const std::string& path) {
    const std::string text = FileText(path);
    return {text.begin(), text.end()};
}

std::vector<std::string> FolderContents(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path))
        names.push_back(entry.path().filename());
    // A directory iterator gives its entries in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

Outcome RunEntry(const ProgramEntry& entry, const Arguments& arguments) {
    FILE *out = std::tmpfile(), *err = std::tmpfile();
    int status = 0;
    {
        // Checks that fail while the output is redirected would be reported into it, so they are held back.
        testing::TestPartResultArray failures;
        // Guards end in reverse order: the streams come back, then the real reporter, and then
        // this one passes on the failures that were held. Declared after the others, it would
        // report into the fake reporter and the redirected output.
        const ScopeGuard report([&] {
            for (int n = 0; n < failures.size(); ++n)
                if (const auto& failure = failures.GetTestPartResult(n); failure.failed())
                    ADD_FAILURE_AT(failure.file_name(), failure.line_number()) << failure.message();
        });
        const testing::ScopedFakeTestPartResultReporter heldBack(&failures);
        const auto redirect = [](int stream, FILE* file) {
            // Flushing before each switch keeps buffered text with the stream it was written for:
            // earlier text stays out of the file, and the program's own text reaches it before the
            // descriptor is restored.
            std::fflush(nullptr);
            ScopeGuard restore([stream, saved = dup(stream)] {
                std::fflush(nullptr);
                dup2(saved, stream);
                close(saved);
            });
            dup2(fileno(file), stream);
            return restore;
        };
        const auto outRedirected = redirect(STDOUT_FILENO, out), errRedirected = redirect(STDERR_FILENO, err);
        status = RunProgram(entry, arguments);
    }
    return {status, Drain(out), Drain(err)};
}

Outcome RunCommand(const Arguments& command, const std::string& input) {
    const auto path = ScopedSetting("PATH", KV_BIN_DIR ":" + Setting("PATH").value_or(""));
    // Files rather than pipes let the parent wait first and read later, however much the child
    // writes. pwrite leaves the position at 0, where the child starts to read its input.
    FILE* streams[] = {std::tmpfile(), std::tmpfile(), std::tmpfile()};
    EXPECT_EQ(pwrite(fileno(streams[0]), input.data(), input.size(), 0), std::ssize(input));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream = 0; stream < 3; ++stream)
        posix_spawn_file_actions_adddup2(&actions, fileno(streams[stream]), stream);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    // This has the form of an exit with code 127, so a command that cannot be started gives status
    // 127 below.
    int status = 127 << 8;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(child, &status, 0);
    else
        ADD_FAILURE() << "cannot start " << command[0];
    posix_spawn_file_actions_destroy(&actions);
    std::fclose(streams[0]);
    // A child ended by SIGKILL, which is signal 9, gives 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Drain(streams[1]), Drain(streams[2])};
}

pid_t StartCommand(const Arguments& command) {
    const auto path = ScopedSetting("PATH", KV_BIN_DIR ":" + Setting("PATH").value_or(""));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The child's id is unspecified after a failed start, so it is set to 0 again.
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child = 0;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

bool EndsOnItsOwn(pid_t process) {
    constexpr auto PATIENCE = std::chrono::seconds(20);
    // The line looks like "812 (a) b) S 1". The name may hold brackets itself, so the last one is
    // sought, and the state stands two places after it. When the file cannot be read, the process
    // is gone and counts as ended.
    const auto runs = [process] {
        std::ifstream stat(Format("/proc/%d/stat", process));
        std::string line;
        // A process that has ended but was not yet waited for shows the state Z after its name.
        return std::getline(stat, line) && line.substr(line.rfind(')') + 2, 1) != "Z";
    };
    for (const auto until = std::chrono::steady_clock::now() + PATIENCE; runs();) {
        if (std::chrono::steady_clock::now() > until) {
            kill(process, SIGKILL);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
