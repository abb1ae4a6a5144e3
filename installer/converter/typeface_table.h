// HP's typeface numbers for the two-letter codes with which font names begin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TypefaceRow {
    std::string code;
    int number = 0;
};

// The rows of an outline catalogue; none at all when one of its outlines has no number.
std::vector<TypefaceRow> ParseTypefaceTable(std::string_view catalogue);
// Those of OTIX.DAT, else the built-in ones.
std::vector<TypefaceRow> ReadTypefaceTable();

// An unknown code gives the sum of its letters, so that different faces still tend to differ.
int TypefaceNumber(const std::vector<TypefaceRow>& table, std::string_view code);
