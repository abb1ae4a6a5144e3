/*
 * Lists signals that end a program, and queries or resets this process's action for one, going
 * past the C library where that refuses.
 */
#include "tests/support/signals.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>

std::vector<int> SignalsThatEnd() {
    std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                                SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                                SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
    // The kernel's begin at 32; the C library keeps the first of them for itself.
    for (int signal = 32; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
    return signals;
}

std::vector<int> CatchableSignalsThatEnd() {
    std::vector<int> signals = SignalsThatEnd();
    // With glibc SIGRTMIN is usually 34, so 32 and 33 drop out.
    std::erase_if(signals, [](int signal) { return signal >= 32 && signal < SIGRTMIN; });
    return signals;
}

bool CaughtByTheBuild(int signal) {
    struct sigaction current {};
    // Without a new action this is a query that changes nothing. For a signal that the library
    // refuses, it fails and the answer is false.
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

void TakeDefaultAction(int signal) {
    if (std::signal(signal, SIG_DFL) != SIG_ERR)
        return;
    // Laid out for the kernel's call, which differs from the library's sigaction and also wants
    // the size of the mask: 8 bytes for 64 signals.
    const struct {
        void (*handler)(int);
        unsigned long flags;
        void (*restorer)();
        uint64_t mask;
    } standard{SIG_DFL, 0, nullptr, 0};
    ASSERT_EQ(syscall(SYS_rt_sigaction, signal, &standard, nullptr, sizeof standard.mask), 0) << signal;
}
