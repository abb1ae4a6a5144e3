// Asking the user for characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/dialogs/line_editor.h"
#include "platform/format.h"

struct CharChoice {
    int code = 0;
    bool fromOtherFont = false;  // it has just been copied into the working font
};

struct CharQuestion {
    std::string prompt;  // markup
    std::optional<int> byDefault;
    bool showDefault = true;
    int base = 0;  // of an entry such as 5r
    bool allowLeft = false, allowRight = false;
    bool otherFont = false;  // the right button chooses a font to read the character from
};

// Without a character the code is EV_ABORT, or an allowed EV_LEFT or EV_RIGHT.
Answer<CharChoice> AskChar(const CharQuestion& question);

struct CharRange {
    int first, last;
};

// The prompt's "%s" becomes "first" and then "last". None when the user gives up.
std::optional<CharRange> AskCharRange(FormatText<const char*> prompt, std::optional<int> byDefault);
