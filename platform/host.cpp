#include "platform/host.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/input.h"

namespace {

constexpr uint8_t CTRL_C = 3;

Host* currentHost = nullptr;

// Lets single keys through, unechoed. Ctrl-C is read as a key, so that it cannot leave the terminal in this state.
ScopeGuard RawTerminal() {
    termios cooked{};
    if (tcgetattr(STDIN_FILENO, &cooked) != 0 || tcgetpgrp(STDIN_FILENO) != getpgrp())
        return ScopeGuard(nullptr);
    termios raw = cooked;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    return ScopeGuard([cooked] { tcsetattr(STDIN_FILENO, TCSANOW, &cooked); });
}

}  // namespace

Duration Host::Now() {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void Host::Sleep(Duration duration) { std::this_thread::sleep_for(duration); }

bool Host::StartTone(int, Duration) {
    if (isatty(STDERR_FILENO))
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

Host& CurrentHost() {
    static Host console;
    return currentHost ? *currentHost : console;
}

ScopeGuard UseHost(Host& host) {
    ResetInput();
    return ScopedValue(currentHost, &host);
}
