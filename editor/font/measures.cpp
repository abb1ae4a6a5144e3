/*
 * Measures character tables, and the inked rows of single characters in the working font. A slot's
 * band extents change in two ways: UpdateBandExtents only widens them for one character, while
 * FitBandExtents takes them afresh from the table and can narrow them again. CharInkRows alone
 * reads bands from the work file.
 */
#include "editor/font/measures.h"

#include <algorithm>

#include "editor/characters/edit_buffer.h"
#include "editor/font/working_font.h"
#include "fontfiles/formats/bands.h"

namespace {

constexpr int ADVANCE_OF_EMPTY_FONT = 10;

}  // namespace

BandExtents CharTableBandExtents(const CharTable& table) {
    const BandExtents extents = TableBandExtents(table);
    return extents == NO_BANDS ? BandExtents{} : extents;
}

void UpdateBandExtents(FontSlot& font, const CharEntry& entry) {
    font.highestBand = std::max(font.highestBand, entry.HighestBand());
    font.lowestBand = std::min(font.lowestBand, entry.LowestBand());
}

void FitBandExtents(FontSlot& font) {
    const BandExtents extents = CharTableBandExtents(font.table);
    font.highestBand = extents.highest;
    font.lowestBand = extents.lowest;
}

int WidestChar(const CharTable& table) { return std::ranges::max(table, {}, &CharEntry::width).width; }

int TallestChar(const CharTable& table) {
    int bands = 0;
    for (const CharEntry& entry : table)
        if (entry.HasBitmap())
            bands = std::max<int>(bands, entry.bands);
    return BAND_ROWS * bands;
}

int AverageAdvance(const CharTable& table) {
    int sum = 0;
    for (const CharEntry& entry : table)
        sum += entry.advance;
    const int count = DefinedCharCount(table);
    return count > 0 ? sum / count : ADVANCE_OF_EMPTY_FONT;
}

bool IsFixedPitch(const CharTable& table) {
    int pitch = 0;
    // The space and the codes below it do not count, and zero advances are passed over: 0, 12, 0,
    // 12 is fixed pitch, 12, 13 is not. A table without advances counts as fixed.
    for (const CharEntry& entry : std::span(table).subspan(SPACE_CODE + 1)) {
        if (pitch == 0)
            pitch = entry.advance;
        else if (entry.advance != 0 && entry.advance != pitch)
            return false;
    }
    return true;
}

int CountDefinedChars(const CharTable& table, int first, int last) {
    return static_cast<int>(
        std::ranges::count_if(std::span(table).subspan(first, last - first + 1), &CharEntry::Defined));
}

std::optional<InkRows> CharInkRows(int code) {
    const CharEntry& entry = WorkingFont().Table()[code];
    const auto bands = ReadCharBands(entry);
    if (!bands || bands->empty())
        return std::nullopt;
    const DotRows rows = BandsToRows(*bands, entry.width, entry.bands);
    const Rect ink = BitmapInkBox(ViewOf(rows));
    if (ink.Empty())
        return std::nullopt;
    // File rows fall as bitmap rows go down, so the ink's rows are subtracted from the top row of
    // the character's highest band.
    const int topRow = BAND_ROWS * (entry.HighestBand() + 1) - 1;
    return InkRows{topRow - ink.y0, topRow - ink.y1, ink.y0, rows.size.height - 1 - ink.y1};
}

double FontHeightPoints(const HpAttributes& hp) {
    // A height of 200 quarter dots with no extension is 50 dots, or 50 * 72 / 300 = 12 points.
    const double dots = (hp.height * 256 + hp.heightExtended) / (256.0 * QUARTERS_PER_DOT);
    return dots * 72 / 300;
}
