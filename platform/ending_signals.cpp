#include "platform/ending_signals.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Those whose default is neither to end the program nor to be caught: they are ignored, stop it or go on.
constexpr int HARMLESS_SIGNALS[] = {SIGKILL, SIGSTOP, SIGCHLD, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG, SIGWINCH};
// The kernel's real-time signals begin here; the C library keeps those below SIGRTMIN for itself.
constexpr int FIRST_REAL_TIME = 32;

// The handler reads the names, so they lie in fixed places.
struct PendingName {
    std::atomic<bool> used = false;
    char path[PATH_MAX] = {};
};

// The mask that the kernel keeps has a bit for each signal, from 1. The C library's own calls leave its signals out.
using KernelSignalMask = uint64_t;

struct {
    PendingName names[16];
    // Per process: a child made by fork checks again, as it may set its signals anew before it makes a temporary.
    bool installed = false;
    bool forkWatched = false;
    KernelSignalMask heldBack = 0;
} guard;

bool IsEnding(int signal) { return std::ranges::find(EndingSignals(), signal) != EndingSignals().end(); }

// With nothing pending it does what the default does.
void DeletePendingAndEnd(int signal) {
    EndAsDefault(signal);
    // Delivered on return, as the handler blocks it.
    raise(signal);
}

struct sigaction Guarding() {
    struct sigaction action {};
    action.sa_handler = DeletePendingAndEnd;
    action.sa_flags = SA_RESTART;
    sigfillset(&action.sa_mask);
    return action;
}

void GuardEndings() {
    if (std::exchange(guard.installed, true))
        return;
    if (!std::exchange(guard.forkWatched, true))
        pthread_atfork(nullptr, nullptr, [] { guard.installed = false; });
    // One call for each signal: the guard takes it, and gives back at once one that was not at its default. Signals
    // wait meanwhile, so that none meets the guard where the program ignores or catches it.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    const struct sigaction guarding = Guarding();
    for (const int signal : EndingSignals()) {
        struct sigaction previous {};
        if (sigaction(signal, &guarding, &previous) == 0 && previous.sa_handler != SIG_DFL)
            sigaction(signal, &previous, nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

KernelSignalMask LibraryMask() {
    KernelSignalMask mask = 0;
    for (int signal = FIRST_REAL_TIME; signal < SIGRTMIN; ++signal)
        mask |= KernelSignalMask{1} << (signal - 1);
    return mask;
}

// The library's signals still end the program when they come from outside, so they are held back instead, through
// the kernel's own call, while a name is pending.
void HoldBackLibrarySignals(bool held) {
    if (held && guard.heldBack == 0) {
        const KernelSignalMask signals = LibraryMask();
        KernelSignalMask before = 0;
        if (syscall(SYS_rt_sigprocmask, SIG_BLOCK, &signals, &before, sizeof signals) == 0)
            guard.heldBack = signals & ~before;  // one that was blocked already stays so
    } else if (!held && guard.heldBack != 0) {
        // One that came meanwhile is delivered now, and ends the program with nothing left behind.
        syscall(SYS_rt_sigprocmask, SIG_UNBLOCK, &guard.heldBack, nullptr, sizeof guard.heldBack);
        guard.heldBack = 0;
    }
}

}  // namespace

std::span<const int> EndingSignals() {
    static const std::vector<int> signals = [] {
        std::vector<int> ending;
        for (int signal = 1; signal <= SIGRTMAX; ++signal)
            if ((signal < FIRST_REAL_TIME || signal >= SIGRTMIN) &&
                std::ranges::find(HARMLESS_SIGNALS, signal) == std::end(HARMLESS_SIGNALS))
                ending.push_back(signal);
        return ending;
    }();
    return signals;
}

bool EndsByDefault(const struct sigaction& action) {
    return action.sa_handler == SIG_DFL || action.sa_handler == DeletePendingAndEnd;
}

void EndAsDefault(int signal) {
    for (const PendingName& pending : guard.names)
        if (pending.used)
            unlink(pending.path);
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    sigaction(signal, &ending, nullptr);
}

bool IsOwnFault(int signal, const siginfo_t& info) {
    constexpr int FAULTS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
    static std::atomic<KernelSignalMask> reported = 0;
    // A positive code is the kernel's own; one sent by a program is zero or negative.
    if (info.si_code <= 0 || std::ranges::find(FAULTS, signal) == std::end(FAULTS))
        return false;
    const KernelSignalMask bit = KernelSignalMask{1} << (signal - 1);
    return (reported.fetch_or(bit) & bit) != 0;
}

int HoldPendingName(const std::string& path) {
    for (PendingName& pending : guard.names) {
        if (pending.used || path.size() >= sizeof pending.path)
            continue;
        // Before the name is made, so that there is no moment when it is unguarded.
        GuardEndings();
        *std::ranges::copy(path, pending.path).out = '\0';
        pending.used = true;
        HoldBackLibrarySignals(true);
        return static_cast<int>(&pending - guard.names);
    }
    return -1;
}

void ReleasePendingName(int& slot) {
    if (slot < 0)
        return;
    guard.names[std::exchange(slot, -1)].used = false;
    if (std::ranges::none_of(guard.names, [](const PendingName& pending) { return bool(pending.used); }))
        HoldBackLibrarySignals(false);
}

void RestoreEnding(int signal, const struct sigaction& previous) {
    const struct sigaction guarding = Guarding();
    sigaction(signal, previous.sa_handler == SIG_DFL && guard.installed && IsEnding(signal) ? &guarding : &previous,
              nullptr);
}

ScopeGuard HoldBackEndings() {
    KernelSignalMask signals = LibraryMask(), before = 0;
    for (const int signal : EndingSignals())
        signals |= KernelSignalMask{1} << (signal - 1);
    if (syscall(SYS_rt_sigprocmask, SIG_BLOCK, &signals, &before, sizeof signals) != 0)
        return ScopeGuard(nullptr);
    return ScopeGuard([before] { syscall(SYS_rt_sigprocmask, SIG_SETMASK, &before, nullptr, sizeof before); });
}
