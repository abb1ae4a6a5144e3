// Bringing a soft font's header in line with its changed characters and its new name.
#pragma once

#include <string_view>

#include "fontfiles/formats/soft_font.h"

// Sets the baseline, the cell, the height and the spacing from the characters.
void RecomputeSoftMetrics(SoftFontFile& font);

// Takes the typeface from an output name that begins otherwise than the input's, and style, weight and height from one
// such as TR12BXPN.sfp (12 points) or TR105RPN.USP (10.5). The names are without their folders.
void ApplyOutputName(SoftFontHeader& header, std::string_view inputName, std::string_view outputName);
