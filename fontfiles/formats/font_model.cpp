/*
 * Measures character tables, names symbol sets and gives a font set its arrays; of these functions
 * only AllocFontSetArrays changes what it is handed.
 */
#include "fontfiles/formats/font_model.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/memory.h"

BandExtents TableBandExtents(const CharTable& table) {
    BandExtents extents = NO_BANDS;
    for (const CharEntry& entry : table)
        if (entry.HasBitmap())
            extents = {std::max(extents.highest, entry.HighestBand()), std::min(extents.lowest, entry.LowestBand())};
    return extents;
}

int DefinedCharCount(const CharTable& table) {
    return static_cast<int>(std::ranges::count_if(table, &CharEntry::Defined));
}

bool HasHighChars(const CharTable& table) {
    return std::ranges::any_of(std::span(table).subspan(FIRST_HIGH_CODE), &CharEntry::HasBitmap);
}

// 277 gives 277 / 32 = 8 and the remainder 21, which is the letter U: "8U".
std::string SymbolSetName(int value) { return Format("%d%c", value / 32, '@' + value % 32); }

bool AllocFontSetArrays(FontSet& set, int slots, int lineBytes) {
    // Asked before anything changes, so on false the set is as it was.
    if (!MemoryGranted(slots * sizeof(CharTable) + lineBytes))
        return false;
    set.slots = std::vector<FontSlot>(slots);
    set.lineBuffer.assign(lineBytes, 0);
    return true;
}
