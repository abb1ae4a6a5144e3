// The main box with a counter, for long work.
#pragma once

#include <string_view>

#include "platform/scope_guard.h"

// Shows the box until the guard ends. The text and the message, which may be empty, are markup; the '*' of the template
// stands for the counter. For a box that only some runs need, emplace the guard in a std::optional.
ScopeGuard ProgressOpen(std::string_view text, std::string_view message, std::string_view counterTemplate);
// Does nothing while no progress box is open.
void ProgressUpdate(int count);
