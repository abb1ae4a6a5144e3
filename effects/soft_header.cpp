/*
 * Derives a soft font header's metrics from its characters, then adjusts its typeface, size and
 * style to the output file's name. RecomputeSoftMetrics measures landscape characters as if they
 * stood upright, so both orientations share the same sums. ApplyOutputName must run after it,
 * because a size found in the name replaces the height estimated from the baseline. A name that
 * doesn't follow the pattern leaves size and style as they are.
 */
#include "effects/soft_header.h"

#include <algorithm>

#include "platform/text.h"

namespace {

struct NamedSize {
    int tenths;
    char styleLetter;
};

// Refuses a part with any other character in it, so "12B" is not read as 12.
std::optional<int> WholeNumber(std::string_view digits) {
    return std::ranges::all_of(digits, IsDigit) ? LeadingInteger(digits) : std::nullopt;
}

// Two letters of typeface, the size, the style letter, and two letters of symbol set before the extension.
std::optional<NamedSize> SizeOfName(std::string_view name) {
    if (name.size() != 12 || name[8] != '.')
        return std::nullopt;
    // The extension decides how many digits count, as "10" of TR105RPN.USP would also pass for a
    // size. TR12BXPN.sfp gives 120 tenths and 'b', TR105RPN.USP 105 and 'r'.
    if (const auto points = WholeNumber(name.substr(2, 2)); points && name.substr(9, 2) == "sf")
        return NamedSize{*points * 10, ToLower(name[4])};
    if (const auto tenths = WholeNumber(name.substr(2, 3)))
        return NamedSize{*tenths, ToLower(name[5])};
    return std::nullopt;
}

}  // namespace

void RecomputeSoftMetrics(SoftFontFile& font) {
    int cellWidth = 0, baseline = 0, descent = 0, previousAdvance = 0;
    bool proportional = false;
    for (const auto& character : font.chars) {
        if (!character)
            continue;
        const auto& [descriptor, raster] = *character;
        Size size = raster.size;
        int top = descriptor.topOffset, left = descriptor.leftOffset;
        // Turns the character upright. The size is swapped first because the left offset needs the
        // new width: a raster 30 wide and 20 high with offsets top 25 and left -18 becomes 20 by
        // 30, with top 18 and left 25 - 20 + 1 = 6.
        if (descriptor.orientation != ORIENTATION_PORTRAIT) {
            size = {size.height, size.width};
            top = -descriptor.leftOffset;
            left = descriptor.topOffset - size.width + 1;
        }
        cellWidth = std::max(cellWidth, size.width + std::max(left, 0));
        baseline = std::max(baseline, top);
        descent = std::max(descent, size.height - top);

        // Only the Series II, which this font type asks for, allows a fixed font a negative left offset.
        const int advance = descriptor.deltaX / QUARTERS_PER_DOT;
        // Zero stands for no previous advance, so the first character decides nothing. One change
        // of advance is enough, as the flag is not cleared again.
        proportional |= previousAdvance != 0 && advance != previousAdvance;
        proportional |= left < 0 && font.header.fontType != FONT_TYPE_ALL_CODES;
        previousAdvance = advance;
    }

    SoftFontHeader& header = font.header;
    header.baseline = baseline;
    header.cellWidth = cellWidth;
    header.cellHeight = baseline + descent;
    // An estimate in quarter dots: a baseline of 40 gives 42 dots, or 168.
    header.height = (baseline + baseline / 20) * QUARTERS_PER_DOT;
    header.spacing = proportional ? SPACING_PROPORTIONAL : SPACING_FIXED;
}

void ApplyOutputName(SoftFontHeader& header, std::string_view inputName, std::string_view outputName) {
    if (!EqualsIgnoringCase(inputName.substr(0, 2), outputName.substr(0, 2))) {
        // The sum of the two capitals, modulo 256: "TR" gives 84 + 82 = 166.
        header.typeface = 0;
        for (const char letter : outputName.substr(0, 2))
            header.typeface = uint8_t(header.typeface + ToUpper(letter));
    }

    const auto size = SizeOfName(outputName);
    if (!size)
        return;
    // From tenths of a point to quarter dots: 120 gives 200, and 105 gives 175.
    header.height = size->tenths * 10 / 6;
    // 'x' is both bold and italic. Another letter leaves style and weight alone.
    if (const char letter = size->styleLetter; std::string_view("rbix").find(letter) != std::string_view::npos) {
        header.style = letter == 'i' || letter == 'x' ? STYLE_ITALIC : STYLE_UPRIGHT;
        header.strokeWeight = letter == 'b' || letter == 'x' ? WEIGHT_BOLD : WEIGHT_MEDIUM;
    }
}
