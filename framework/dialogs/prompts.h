// Questions that are answered by typing in the main box. Their texts are markup.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/dialogs/line_editor.h"
#include "platform/geometry.h"

enum class NumberKind {
    Signed,    // -32768 to 32767
    Unsigned,  // 0 to 65535
};

// These three always take an empty line, as EV_DEFAULT.
Answer<int> PromptNumber(std::string_view text, NumberKind kind, Allowed allowed = {});
Answer<double> PromptDecimal(std::string_view text, Allowed allowed = {});
// Asks for x and then y; an empty line keeps that half of `start`. None on Esc.
std::optional<Point> PromptNumberPair(std::string_view text, NumberKind kind, Point start = {});
// The same, where a button may end either half.
Answer<Point> PromptNumberPair(std::string_view text, NumberKind kind, Point start, Allowed allowed);

// The text comes back as it was typed: apply DosName to a file's name.
Answer<std::string> PromptText(std::string_view text, size_t maxLength, Allowed allowed = {},
                               std::string_view message = "Enter a name");
// The maxLength of a prompt for a file or folder.
constexpr size_t LONGEST_TYPED_NAME = 4095;

// Asks until the number lies in the range; `name` is what the complaint calls it.
Answer<int> AskNumber(int min, int max, std::string_view prompt, Allowed allowed = {}, std::string_view name = "Entry");

struct NumberQuestion {
    std::string prompt;  // the default is added to it
    std::string name = "Entry";
    int min = 0, max = 0, byDefault = 0;
};

// None on Esc at either.
std::optional<std::pair<int, int>> AskNumberPair(const NumberQuestion& first, const NumberQuestion& second);
