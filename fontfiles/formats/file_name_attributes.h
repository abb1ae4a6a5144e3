// The HP attributes of a font that has no descriptor, from its file name (stem, style letter, points) and measures.
#pragma once

#include <string>
#include <string_view>

#include "fontfiles/formats/font_model.h"

struct TypefaceInfo {
    bool known = false;  // the stem is one of the font library's
    std::string stem;
    std::string code;  // two letters
    int typeface = 0;
};

// The stem is compared exactly; the library's are in capitals.
TypefaceInfo LookupTypefaceStem(std::string_view stem);

// Sets what follows from a size in whole points: the underline's distance and height, and the text height.
void SetLineMetrics(HpAttributes& hp, int points);

struct NamedFont {
    TypefaceInfo info;
    int points = 0;
};

// Sets all of the set's attributes but the symbol set, from a name in capitals and from slot 0. A font with a negative
// left offset counts as proportional, since the printer refuses one in a fixed font.
NamedFont SoftParamsOfFileName(int orientation, std::string_view fileName, FontSet& set);
