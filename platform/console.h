// The console of the command-line programs: standard output, standard error and the keys typed at them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/format.h"
#include "platform/scope_guard.h"

enum class Stream { Output, Error };

// The two streams arrive in the order in which they were written.
void ConsoleWrite(Stream stream, std::string_view text);
// For counters and labels that change often: a terminal shows them at a readable pace, anything else gets them in bulk.
void ConsoleProgress(Stream stream, std::string_view text);
void ConsoleFlush();
// Keeps standard output back while something else has the screen.
void HoldConsoleOutput();
void ReleaseConsoleOutput();

// At the start of a program: takes what the program that started it said of its standard error, and passes none of
// it on to the programs that this one starts.
void TakeErrorTerminal();
// Whether standard error leads to a terminal, itself or through the pipe of the program that started this one and
// said so: where a bell is heard.
bool ErrorsReachTerminal();
// For a program that reads the standard error of the programs that it starts from that pipe and passes it on to its
// own: tells them, until the guard ends, when that reaches a terminal, so that they ring exactly as they would alone.
// Called while standard error is still its own.
ScopeGuard PassingErrorsOn(int pipe);

template <class... Args>
void Print(FormatText<Args...> format, const Args&... arguments) {
    ConsoleWrite(Stream::Output, Format<Args...>(format, arguments...));
}

template <class... Args>
void PrintError(FormatText<Args...> format, const Args&... arguments) {
    ConsoleWrite(Stream::Error, Format<Args...>(format, arguments...));
}

// From now until the guard ends no key typed at the terminal is echoed, not even while the program is busy. Ctrl-C is
// a key then, which raises the break when it is read, and a hangup is a break. For a program under the break guard.
ScopeGuard HoldConsoleKeys();
bool ConsoleKeyWaiting();
// Waits for a key and does not echo it. The end of the input answers Esc, every time.
int ReadConsoleKey();
// The same, but none at the end of the input: for a question that Esc does not answer.
std::optional<int> NextConsoleKey();
// A typed line without its end; none at the end of the input.
std::optional<std::string> ReadConsoleLine();
