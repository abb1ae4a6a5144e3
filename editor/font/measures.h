// Measurements of the working font and of character tables.
#pragma once

#include <optional>

#include "fontfiles/formats/font_model.h"

// 0 and 0 when no character has a bitmap.
BandExtents CharTableBandExtents(const CharTable& table);
// Widens the font's extents to hold a character.
void UpdateBandExtents(FontSlot& font, const CharEntry& entry);
// Makes them those of its table.
void FitBandExtents(FontSlot& font);

// In dots, over the bitmaps of the table.
int WidestChar(const CharTable& table);
int TallestChar(const CharTable& table);
int AverageAdvance(const CharTable& table);
bool IsFixedPitch(const CharTable& table);
int CountDefinedChars(const CharTable& table, int first, int last);

struct InkRows {
    int top = 7, bottom = 7;  // file rows
    int blankAbove = 7, blankBelow = 8;
};
// As stored in the working font; none without a bitmap.
std::optional<InkRows> CharInkRows(int code);

double FontHeightPoints(const HpAttributes& hp);
