// Small readers of what users type and keep in text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TextLine {
    std::string text;
    bool last = false;  // it ended at ^Z or at the end of the file
};

// Takes the next line that is not empty from the front of a file's contents. CR and LF both end a line.
TextLine ReadLine(std::string_view& contents);

// One character stands for itself; up to four are a decimal number, or a hexadecimal one before a closing 'x', or,
// where a base is given, an offset from it before a closing 'r'. None unless the code is 0 to 255.
std::optional<int> ParseCharCode(std::string_view text, std::optional<int> base = std::nullopt);

// The template with the number in place of every '*'.
std::string ExpandNumberTemplate(std::string_view nameTemplate, int number);

// Asks on the console, before the graphics screen is up, until one of the lower-case keys is struck; or gives KEY_ESC.
int AskChoiceKey(std::string_view question, std::string_view keys);
