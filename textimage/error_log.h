// The log in the current folder through which the text-image programs report to their front end.
#pragma once

#include <string>
#include <string_view>

constexpr std::string_view ERROR_LOG = "ROLVERR.LOG";

// Adds no line end. A report that the log cannot take goes to standard error.
void LogAppend(std::string_view text);
// One line: the error prefix with the program's name, a blank and the message.
void LogError(std::string_view programName, std::string_view message);
// The message for a file that could not be written, with a full disk named as its cause.
std::string WriteFailure(std::string_view fileName);
