// The advances of a typical typeface, for guessing the length of a text before any bitmap font exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "textimage/text.h"

// Widths are in dots, at this size and 300 dots per inch.
constexpr int WIDTH_TABLE_POINTS = 100;

// By outline id.
using WidthTable = std::vector<int16_t>;

// None when there is no memory for it.
std::optional<WidthTable> BuildWidthTable();
int CodeWidth(const WidthTable& widths, const TranslationMap& map, int code);
int TextWidth(const WidthTable& widths, const TranslationMap& map, std::string_view text);
