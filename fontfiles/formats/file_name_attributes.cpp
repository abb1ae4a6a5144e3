/*
 * Derives a soft font's attributes from its file name, and from its character table where the name
 * cannot tell. The name splits into a stem, which gives typeface, style and weight, and the digits
 * after it, which give the point size. Most measures then follow from that size, while text width
 * and spacing come from the advances in the first slot. The results go into the set's attributes,
 * and the typeface and size are also returned.
 */
#include "fontfiles/formats/file_name_attributes.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text.h"

namespace {

// Stems must match exactly, capitals included. Each code here also has a row in TYPEFACES; a new
// one without it would get a number made from its letters.
constexpr struct {
    std::string_view stem, code;
} STEMS[] = {
    {"ROMAN", "TR"}, {"TMS", "TR"},   {"TIMES", "TR"}, {"HELV", "HV"},  {"SANS", "HV"},  {"HELVL", "HL"},
    {"HELVC", "HC"}, {"PAL", "PA"},   {"OPT", "OP"},   {"CENT", "CN"},  {"FUT", "FU"},   {"FUTL", "FL"},
    {"FUTBK", "FB"}, {"COUR", "CO"},  {"TYPE", "CO"},  {"LGOTH", "LG"}, {"PREST", "PR"}, {"AVANT", "AG"},
    {"SOUV", "SV"},  {"KOR", "KR"},   {"GOUDY", "GD"}, {"GARA", "GA"},  {"CHART", "CH"}, {"COOP", "CB"},
    {"UNIV", "UR"},  {"CLOIS", "CL"}, {"BROAD", "BW"},
};

constexpr struct {
    std::string_view code;
    int number;
} TYPEFACES[] = {
    {"TR", 5},   {"HV", 4},   {"HL", 148}, {"HC", 12}, {"PA", 15}, {"OP", 17}, {"CN", 23}, {"FU", 14},
    {"FL", 146}, {"FB", 136}, {"CO", 3},   {"LG", 6},  {"PR", 8},  {"AG", 25}, {"SV", 16}, {"KR", 27},
    {"GD", 30},  {"GA", 18},  {"CH", 28},  {"CB", 19}, {"UR", 24}, {"CL", 29}, {"BW", 21},
};

constexpr int SERIF_STYLE = 9;
constexpr int DEFAULT_TEXT_WIDTH = 60;
constexpr size_t SIZE_DIGITS = 4;

// A closing B, I or X names the style, unless it belongs to a known stem or leaves too little of an unknown one.
TypefaceInfo SetStyleOfStem(HpAttributes& hp, std::string_view stem) {
    hp.style = STYLE_UPRIGHT;
    hp.strokeWeight = WEIGHT_MEDIUM;
    const char letter = stem.empty() ? '\0' : stem.back();
    const bool bold = letter == 'B' || letter == 'X', italic = letter == 'I' || letter == 'X';
    TypefaceInfo info = LookupTypefaceStem(stem);
    // The full stem is tried first, so a listed name keeps its last letter. HELVB is not listed,
    // but HELV is, so it becomes bold HELV.
    if (info.known || !(bold || italic))
        return info;

    info = LookupTypefaceStem(stem.substr(0, stem.size() - 1));
    if (info.known || stem.size() > 2) {
        hp.style = italic ? STYLE_ITALIC : STYLE_UPRIGHT;
        hp.strokeWeight = bold ? WEIGHT_BOLD : WEIGHT_MEDIUM;
    }
    return info;
}

int PointsOfExtents(const FontSlot& font) {
    // Rows are taken as 300 to the inch and points as 72. Six bands less 6 blank rows leave 42
    // rows, or 10 points after rounding down.
    return ((font.highestBand - font.lowestBand + 1) * BAND_ROWS - font.blankTop - font.blankBottom) * 72 / 300;
}

int TextWidth(const CharTable& table) {
    int sum = 0, count = 0;
    for (int code = 'a'; code <= 'z'; ++code) {
        sum += table[code].advance;
        count += table[code].advance != 0;
    }
    // Multiplying before dividing keeps the quarter dots: advances totalling 85 over 4 letters
    // give 85, not 84. Letters without an advance are left out of the average.
    return count > 0 ? QUARTERS_PER_DOT * sum / count : DEFAULT_TEXT_WIDTH;
}

bool IsProportional(const CharTable& table) {
    const auto first = std::ranges::find_if(table, [](const CharEntry& entry) { return entry.advance > 0; });
    // The first positive advance serves as the pitch. Characters with no advance are no evidence
    // against a fixed one, but a negative left offset is enough to make the font proportional.
    const int pitch = first != table.end() ? first->advance : 0;
    return std::ranges::any_of(table, [pitch](const CharEntry& entry) {
        return (entry.advance != 0 && entry.advance != pitch) || entry.leftOffset < 0;
    });
}

}  // namespace

TypefaceInfo LookupTypefaceStem(std::string_view stem) {
    TypefaceInfo info{.stem = std::string(stem), .code = std::string(stem.substr(0, 2))};
    // A short stem is filled up with X, so an empty one gives XX and the two letters read below
    // always exist.
    info.code.resize(2, 'X');
    for (const auto& row : STEMS) {
        if (row.stem == stem) {
            info.known = true;
            info.code = row.code;
        }
    }
    // An unlisted code gets the sum of its characters, such as 90 + 90 = 180 for ZZ. An unknown
    // stem can still hit a listed code: TREND gives TR and so 5, while `known` stays false.
    info.typeface = uint8_t(info.code[0]) + uint8_t(info.code[1]);
    for (const auto& row : TYPEFACES)
        if (row.code == info.code)
            info.typeface = row.number;
    return info;
}

void SetLineMetrics(HpAttributes& hp, int points) {
    // For 10 points the distance is -7, cut toward zero, and the height 2. The text height is 275
    // / 6 = 45 whole dots, then converted to quarters.
    hp.underlineDistance = int16_t(int(-(points + 2.181818) * 0.6111111111));
    hp.underlineHeight = int16_t(points / 4);
    hp.textHeight = int16_t((points * 25 + 25) / 6 * QUARTERS_PER_DOT);
}

NamedFont SoftParamsOfFileName(int orientation, std::string_view fileName, FontSet& set) {
    // The set must have at least one slot.
    const FontSlot& font = set.slots.front();
    const std::string_view base = fileName.substr(0, fileName.find('.'));
    const std::string_view stem = base.substr(0, base.find_first_of("0123456789"));
    const int points = LeadingInteger(base.substr(stem.size(), SIZE_DIGITS)).value_or(PointsOfExtents(font));

    HpAttributes& hp = set.hp;
    const TypefaceInfo info = SetStyleOfStem(hp, stem);
    hp.typeface = int16_t(info.typeface);
    hp.orientation = int16_t(orientation);
    hp.serifStyle = SERIF_STYLE;
    // A point is 100/6 quarter dots.
    hp.height = int16_t(points * 100 / 6);
    // The remainder is kept in 256ths of a quarter dot: 10 points give 166 and 4 * 256 / 6 = 170.
    hp.heightExtended = int16_t(points * 100 % 6 * 256 / 6);
    SetLineMetrics(hp, points);
    hp.textWidth = int16_t(TextWidth(font.table));
    hp.spacing = IsProportional(font.table) ? SPACING_PROPORTIONAL : SPACING_FIXED;
    return {info, std::abs(points)};
}
