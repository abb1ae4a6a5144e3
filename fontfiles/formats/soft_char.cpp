/*
 * Converts characters between their upright form, the soft font form for either orientation, and
 * bands. MakeSoftChar and UprightChar are each other's reverse, apart from any columns added for
 * the printer. For bands, PlaceSoftChar comes first, and SoftRasterToBands then needs its result
 * for the same character.
 */
#include "fontfiles/formats/soft_char.h"

#include <algorithm>

namespace {

struct UprightMeasures {
    Size size;
    int left, top, advance;
};

bool IsLandscape(const SoftChar& character) { return character.descriptor.orientation != ORIENTATION_PORTRAIT; }

UprightMeasures MeasureUpright(const SoftChar& character) {
    const auto& [descriptor, raster] = character;
    const int advance = descriptor.deltaX / QUARTERS_PER_DOT;
    if (!IsLandscape(character))
        return {raster.size, descriptor.leftOffset, descriptor.topOffset, advance};
    const Size size{raster.size.height, raster.size.width};
    // Undoes the landscape offsets of MakeSoftChar. An upright left of 2, top of 20 and width of
    // 10 are held as a left offset of -20 and a top offset of 12, which give back 12 - 10 = 2 and
    // 20.
    return {size, descriptor.topOffset - size.width, -descriptor.leftOffset, advance};
}

}  // namespace

// Rows that fall one or two bytes short of a multiple of 16 are filled up to it: 240 dots are 30
// bytes and become 256. At 32 bytes the shortfall comes out as 16, so nothing is added.
int SeriesIIWidth(int dots) {
    constexpr int FIRST_AFFECTED_BYTES = 30, WIDEST_AFFECTED = 32760;
    const int bytes = BytesForDots(dots), shortfall = 16 - bytes % 16;
    return bytes >= FIRST_AFFECTED_BYTES && dots <= WIDEST_AFFECTED && shortfall <= 2 ? dots + 8 * shortfall : dots;
}

SoftChar MakeSoftChar(const PlacedChar& character, int orientation, WidthRule rule) {
    const auto& [dots, left, top, advance] = character;
    const int deltaX = QUARTERS_PER_DOT * advance;
    SoftChar soft = orientation == ORIENTATION_PORTRAIT
                        ? SoftChar{{orientation, left, top, deltaX}, dots}
                        : SoftChar{{orientation, -top, left + dots.size.width, deltaX}, TurnedToLandscape(dots)};
    // Measured after the turn, since it is the length of the rows as sent that matters.
    const int width = soft.raster.size.width;
    if (rule == WidthRule::SeriesII && SeriesIIWidth(width) != width)
        soft.raster = WidenedRows(soft.raster, SeriesIIWidth(width));
    return soft;
}

SoftChar BlankSoftChar(int advance, int orientation, int width) {
    return {{.orientation = orientation, .deltaX = QUARTERS_PER_DOT * advance}, DotRows{{width, 1}}};
}

PlacedChar UprightChar(const SoftChar& character) {
    const UprightMeasures measures = MeasureUpright(character);
    return {IsLandscape(character) ? TurnedUpright(character.raster) : character.raster, measures.left, measures.top,
            measures.advance};
}

bool IsAdvanceOnly(const SoftChar& character) { return character.raster.bytes == Bytes{0}; }

std::optional<BandPlacement> PlaceSoftChar(const SoftChar& character) {
    constexpr BandLayout LAYOUT;
    const auto [size, left, top, advance] = MeasureUpright(character);
    const int bottom = top - size.height + 1, topBand = LAYOUT.BandOf(top);
    // The highest band is never below 0. A character that lies wholly lower gets empty bands above
    // it, which emptyBandsAbove counts.
    const BandExtents bands{std::max(0, topBand), LAYOUT.BandOf(bottom)};
    const auto entry = MakeCharEntry(advance, left, size.width, bands);
    if (!entry)
        return std::nullopt;
    return BandPlacement{.entry = *entry,
                         .blankTop = LAYOUT.TopRow(topBand) - top,
                         .blankBottom = bottom - LAYOUT.BottomRow(bands.lowest),
                         .emptyBandsAbove = bands.highest - topBand};
}

Bytes SoftRasterToBands(const SoftChar& character, const BandPlacement& placement) {
    // With one empty band and 3 blank rows in the band below it, the dots start after 8 + 3 = 11
    // rows.
    const int blankRows = BAND_ROWS * placement.emptyBandsAbove + placement.blankTop;
    return RowsToBands(UprightChar(character).dots, blankRows, placement.entry.bands);
}
