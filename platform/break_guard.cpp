#include "platform/break_guard.h"

#include <atomic>
#include <csignal>

namespace {

struct {
    bool installed = false;
    struct sigaction oldInterrupt {
    }, oldTerminate{}, oldHangup{};
    bool hangupBreaks = false;
    std::atomic<bool> breakFlag = false;
} guard;

void BreakGuardHandler(int) { guard.breakFlag = true; }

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
        sigaction(SIGHUP, &guard.oldHangup, nullptr);
    sigaction(SIGTERM, &guard.oldTerminate, nullptr);
    sigaction(SIGINT, &guard.oldInterrupt, nullptr);
    guard.installed = false;
}

bool TakeBreak() { return guard.breakFlag.exchange(false); }
