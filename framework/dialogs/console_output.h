// The editor's formatted output. It goes to standard output until the graphics screen is up; from then on into the
// capture while one is running, and otherwise to the text position.
#pragma once

#include <string_view>

#include "platform/format.h"
#include "platform/scope_guard.h"

void ConsolePutText(std::string_view text);

template <class... Args>
void ConsolePrint(FormatText<Args...> format, const Args&... arguments) {
    ConsolePutText(Format<Args...>(format, arguments...));
}

// Collects the output, at most 1999 characters of markup, until ShowCapture or the end of the guard.
ScopeGuard BeginCapture();
// Pages through what was collected, if anything was.
void ShowCapture();
