#include "platform/host.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "platform/break_guard.h"
#include "platform/console.h"
#include "platform/input.h"

namespace {

constexpr uint8_t CTRL_C = 3;

Host* currentHost = nullptr;

// The terminal's settings, when it is the program's own to change.
std::optional<termios> OwnTerminal() {
    termios settings{};
    if (tcgetattr(STDIN_FILENO, &settings) != 0 || tcgetpgrp(STDIN_FILENO) != getpgrp())
        return std::nullopt;
    return settings;
}

// Lets single keys through, unechoed. Ctrl-C is read as a key, so that it cannot leave the terminal in this state.
ScopeGuard RawTerminal() {
    const auto cooked = OwnTerminal();
    if (!cooked)
        return ScopeGuard(nullptr);
    termios raw = *cooked;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    return ScopeGuard([cooked = *cooked] { tcsetattr(STDIN_FILENO, TCSANOW, &cooked); });
}

}  // namespace

Duration Host::Now() {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void Host::Sleep(Duration duration) { std::this_thread::sleep_for(duration); }

bool Host::StartTone(int, Duration) {
    if (ErrorsReachTerminal())
        std::fputc('\a', stderr);
    return false;
}

void Host::GatherInput(Duration patience) { Sleep(patience); }

std::optional<int> Host::ReadConsole() {
    uint8_t byte = 0;
    {
        const auto raw = RawTerminal();
        if (read(STDIN_FILENO, &byte, 1) != 1)
            return std::nullopt;
    }
    if (byte == CTRL_C && isatty(STDIN_FILENO))
        std::raise(SIGINT);
    return byte;
}

bool Host::ConsoleReady() {
    // What a pipe or a file holds was not typed just now, and a program in the background has no keyboard.
    if (tcgetpgrp(STDIN_FILENO) != getpgrp())
        return false;
    const auto raw = RawTerminal();
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    return poll(&keyboard, 1, 0) > 0 && keyboard.revents == POLLIN;
}

ScopeGuard Host::HoldConsole() {
    if (!OwnTerminal())
        return ScopeGuard(nullptr);
    // Now only a signal from outside could end the program with the terminal raw. Each becomes a break, as a
    // termination is, so that the program ends through this guard.
    auto endings = std::make_shared<ScopeGuard>(BreakOnEveryEnding());
    return ScopeGuard([raw = std::make_shared<ScopeGuard>(RawTerminal()), endings]() mutable {
        raw.reset();
        endings.reset();
    });
}

Host& CurrentHost() {
    static Host console;
    return currentHost ? *currentHost : console;
}

ScopeGuard UseHost(Host& host) {
    ResetInput();
    return ScopedValue(currentHost, &host);
}
