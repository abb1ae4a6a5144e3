#include "platform/break_guard.h"

#include <atomic>
#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ending_signals.h"

namespace {

struct {
    bool installed = false;
    struct sigaction oldInterrupt {
    }, oldTerminate{}, oldHangup{};
    bool hangupBreaks = false;
    std::atomic<bool> breakFlag = false;
} guard;

void BreakGuardHandler(int) { guard.breakFlag = true; }

void RaiseBreak(int signal, siginfo_t* info, void*) {
    const bool fault = IsOwnFault(signal, *info);
    if (fault)
        EndAsDefault(signal);
    std::raise(fault ? signal : SIGTERM);
}

}  // namespace

void InstallBreakGuard(Hangup hangup) {
    if (guard.installed)
        return;
    // Without SA_RESTART, so that a break also ends a wait.
    struct sigaction action {};
    action.sa_handler = BreakGuardHandler;
    guard.breakFlag = false;
    sigaction(SIGINT, &action, &guard.oldInterrupt);
    sigaction(SIGTERM, &action, &guard.oldTerminate);
    sigaction(SIGHUP, nullptr, &guard.oldHangup);
    guard.hangupBreaks = hangup == Hangup::Breaks && guard.oldHangup.sa_handler != SIG_IGN;
    if (guard.hangupBreaks)
        sigaction(SIGHUP, &action, nullptr);
    guard.installed = true;
}

void RemoveBreakGuard() {
    if (!guard.installed)
        return;
    if (guard.hangupBreaks)
        RestoreEnding(SIGHUP, guard.oldHangup);
    RestoreEnding(SIGTERM, guard.oldTerminate);
    RestoreEnding(SIGINT, guard.oldInterrupt);
    guard.installed = false;
}

bool TakeBreak() { return guard.breakFlag.exchange(false); }

ScopeGuard BreakOnEveryEnding() {
    // Like the break guard's, the handler is not restarting, so that it also ends a wait for a key.
    struct sigaction breaks {};
    breaks.sa_sigaction = RaiseBreak;
    breaks.sa_flags = SA_SIGINFO;
    auto previous = std::make_shared<std::vector<std::pair<int, struct sigaction>>>();
    for (const int signal : EndingSignals()) {
        struct sigaction old {};
        if (signal == SIGINT || signal == SIGTERM || sigaction(signal, nullptr, &old) != 0 || !EndsByDefault(old))
            continue;
        previous->emplace_back(signal, old);
        sigaction(signal, &breaks, nullptr);
    }
    return ScopeGuard([previous] {
        for (const auto& [signal, old] : *previous)
            RestoreEnding(signal, old);
    });
}
