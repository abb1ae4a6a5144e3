// The text to be set: where it comes from, its backslash escapes, and the outline characters that its codes stand for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/generator/char_set_file.h"

constexpr size_t LONGEST_TEXT = 2047;

// Takes the next character code from the front of a text; none at its end. An escape can give up to 999.
std::optional<int> TextNext(std::string_view& text);
std::vector<int> TextCodes(std::string_view text);

// The first line of a file; none when the file cannot be read.
std::optional<std::string> ReadTextLine(std::string_view fileName);
// The text itself or, for "@" and a file name, that file's first line.
std::optional<std::string> ResolveText(std::string_view given);

struct TranslationMap {
    std::array<int, MAP_CODES> slots{};  // the outline id of each code; 0 for no entry
    std::string name;                    // of the file loaded; empty for none

    bool Loaded() const { return !name.empty(); }
};

void ReadTranslationMap(std::string_view fileText, TranslationMap& map);
// Reads nothing when that map is the loaded one. A file that cannot be read leaves the map empty.
bool LoadTranslationMap(TranslationMap& map, std::string_view name);
// The outline id of a code: the code itself where the map has no usable entry, and 0 outside 0 to 255.
int MapCode(const TranslationMap& map, int code);
// Asks the generator for the characters of a text.
CharSetFile CharSetOfText(const TranslationMap& map, std::string_view text);
