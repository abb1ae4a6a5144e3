// Questions with two buttons, in the main box. Their texts are markup.
#pragma once

#include <string_view>

#include "framework/input/events.h"

struct ChoiceButton {
    std::string_view label;
    CommandCode hotKey;
};

enum class Choice { First, Second, Aborted };

Choice ChooseButton(std::string_view text, ChoiceButton first, ChoiceButton second, bool escAllowed);

enum class Reply { Yes, No, Aborted };

Reply AskYesNoOrAbort(std::string_view text);
// Esc gives escValue.
bool AskYesNo(std::string_view text, bool escValue = false);
