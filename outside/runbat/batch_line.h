// One line of a batch file, taken apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Redirection {
    std::string name;
    bool append = false;
};

struct BatchLine {
    std::string command;  // the line without its redirection and without blanks at its ends
    std::optional<Redirection> output;
};

// A '>' between double quotes, or with no name behind it, is an ordinary character.
BatchLine ParseBatchLine(std::string_view line);

// Drops the first word from the text and gives it without its double quotes; none when only blanks are left.
std::optional<std::string> TakeBatchWord(std::string_view& text);
std::vector<std::string> BatchWords(std::string_view text);
