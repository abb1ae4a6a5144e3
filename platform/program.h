// How a program begins and ends, and what it is given: arguments and settings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line without the program's own name.
using Arguments = std::vector<std::string>;
using ProgramEntry = std::function<int(const Arguments&)>;

// Runs a program's entry and gives its exit status.
int RunProgram(const ProgramEntry& entry, const Arguments& arguments);
int RunProgram(const ProgramEntry& entry, int argc, char** argv);

// Ends the program from any depth. The stack is unwound, so owners and guards put everything back.
[[noreturn]] void ExitProgram(int status);

// An argument is an option when it begins with '-' or '/', unless it is a host path: one that holds a second '/' or
// names an existing file.
bool IsOption(std::string_view argument);

// An environment variable; none when it is unset or empty.
std::optional<std::string> Setting(const std::string& name);
int64_t NumericSetting(const std::string& name, int64_t fallback);
