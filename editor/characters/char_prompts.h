// Asking the user for characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/dialogs/line_editor.h"
#include "platform/format.h"

struct CharQuestion {
    std::string prompt;  // markup
    std::optional<int> byDefault;
    bool showDefault = true;
    int base = 0;  // of an entry such as 5r
    bool allowLeft = false, allowRight = false;
    bool otherFont = false;  // the right button chooses a font to read the character from
};

// Without a character the code is EV_ABORT, or an allowed EV_LEFT or EV_RIGHT. One read from another font is in the
// working font by then, and in its buffer if it is open.
Answer<int> AskChar(const CharQuestion& question);

struct CharRange {
    int first, last;
};

// The prompt's "%s" becomes "first" and then "last". None when the user gives up.
std::optional<CharRange> AskCharRange(FormatText<const char*> prompt, std::optional<int> byDefault);
// Asks only for the last character, until it is not before the first.
std::optional<CharRange> AskRangeEnd(std::string prompt, int first);
