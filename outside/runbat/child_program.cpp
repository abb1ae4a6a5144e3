#include "outside/runbat/child_program.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <vector>

#include "platform/console.h"
#include "platform/ending_signals.h"
#include "platform/scope_guard.h"

namespace {

constexpr int LEVEL_NOT_STARTED = 127;
// What a program gets when the one that started it ends, however that ended.
constexpr int DEATH_SIGNAL = SIGTERM;

struct {
    bool held = false;
    pid_t holder = 0;  // the process that holds them, and not a child on its way to its program
    std::atomic<int> signal = 0;
    std::atomic<pid_t> child = 0;  // 0 while none runs
} stops;

void PassOn(int signal, siginfo_t* info, void*) {
    // A child that has not yet become its program ends as its program would, and a fault of its own cannot be waited
    // out: the step that faulted would only come again.
    if (IsOwnFault(signal, *info) || getpid() != stops.holder) {
        EndAsDefault(signal);
        raise(signal);
        return;
    }
    stops.signal = signal;
    if (const pid_t child = stops.child; child > 0)
        kill(child, signal);
}

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals())
        sigaddset(&set, signal);
    return set;
}

// Between fork and exec only calls that are safe in a signal handler: the parent may have other threads.
[[noreturn]] void BecomeProgram(pid_t parent, const std::string& path, char* const* argv, int output, sigset_t mask,
                                int report) {
    // Even a parent killed by a signal that it cannot catch takes its program with it, whatever this program was
    // started with: the death signal is neither ignored nor held back. It is asked for before the parent is checked,
    // so that a parent that ends meanwhile is seen either way.
    struct sigaction old {};
    if (sigaction(DEATH_SIGNAL, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigaction(DEATH_SIGNAL, &standard, nullptr);
    }
    sigdelset(&mask, DEATH_SIGNAL);
    prctl(PR_SET_PDEATHSIG, DEATH_SIGNAL);
    if (getppid() != parent)
        _exit(LEVEL_NOT_STARTED);
    if (output != STDOUT_FILENO)
        dup2(output, STDOUT_FILENO);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    execve(path.c_str(), argv, environ);
    const int error = errno;
    std::ignore = write(report, &error, sizeof error);
    _exit(LEVEL_NOT_STARTED);
}

// A SIGCHLD that was ignored when this program was started would have the kernel reap the programs itself, and their
// status would be lost. The programs get the default in their turn.
void KeepStatusOfPrograms() {
    struct sigaction old {};
    if (sigaction(SIGCHLD, nullptr, &old) != 0 || old.sa_handler != SIG_IGN)
        return;
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &standard, nullptr);
}

}  // namespace

void HoldStops() {
    if (std::exchange(stops.held, true))
        return;
    stops.holder = getpid();
    // Restarted calls, so that nothing else in the program sees a stop as a failure.
    struct sigaction action {};
    action.sa_sigaction = PassOn;
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    for (const int signal : EndingSignals()) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && EndsByDefault(old))
            sigaction(signal, &action, nullptr);
    }
}

int StopSignal() { return stops.signal; }

int EndAsStopped(int status) {
    const int signal = stops.signal;
    if (signal == 0)
        return status;
    ConsoleFlush();
    // A core file would be left in the user's folder.
    const rlimit none{};
    setrlimit(RLIMIT_CORE, &none);
    std::signal(signal, SIG_DFL);
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    return 128 + signal;
}

std::optional<int> RunChildProgram(const std::string& path, Arguments words, int output) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    KeepStatusOfPrograms();

    // Held back until the child's number is known, so that none of them is lost.
    const sigset_t set = StopSet();
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, &set, &mask);
    const ScopeGuard unblock([&mask] { pthread_sigmask(SIG_SETMASK, &mask, nullptr); });
    int report[2];
    if (stops.signal || pipe2(report, O_CLOEXEC) != 0)
        return std::nullopt;
    ConsoleFlush();
    const pid_t parent = getpid(), child = fork();
    if (child == 0)
        BecomeProgram(parent, path, argv.data(), output, mask, report[1]);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return std::nullopt;
    }
    stops.child = child;
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    // One that another thread took meanwhile.
    if (const int signal = stops.signal)
        kill(child, signal);

    int error = 0;
    const bool started = read(report[0], &error, sizeof error) != sizeof error;
    close(report[0]);
    // Waited for without being reaped, so that a late stop cannot reach a process that has taken over its number.
    siginfo_t ended{};
    while (waitid(P_PID, child, &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    stops.child = 0;
    // A wait that fails has no status to give, not even 0.
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    return started && waited == child && WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
}
