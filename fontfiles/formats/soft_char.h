// Between a soft font's characters and upright ones, or bands.
#pragma once

#include <optional>

#include "fontfiles/formats/bands.h"
#include "fontfiles/formats/soft_font.h"

// The LaserJet Series II misprints a row of 30 or more bytes that ends one or two bytes short of a multiple of 16.
// This is the width in dots with those bytes added.
int SeriesIIWidth(int dots);

enum class WidthRule { None, SeriesII };

// In landscape the left offset is minus the top row and the top offset is the column after the last.
SoftChar MakeSoftChar(const PlacedChar& character, int orientation, WidthRule rule = WidthRule::None);
// One blank row of that many dots, which is how a soft font holds a mere advance.
SoftChar BlankSoftChar(int advance, int orientation, int width = 1);
// The reverse of MakeSoftChar; the advance is cut to whole dots.
PlacedChar UprightChar(const SoftChar& character);
// Whether the raster is a single blank byte.
bool IsAdvanceOnly(const SoftChar& character);

// Where a character's raster lies in one-pass bands. They reach up at least to band 0.
struct BandPlacement {
    CharEntry entry;
    int blankTop = 0;         // rows above the raster in its highest band
    int blankBottom = 0;      // rows below it in its lowest
    int emptyBandsAbove = 0;  // between its highest band and band 0
};

// None when a measure is too large for an entry.
std::optional<BandPlacement> PlaceSoftChar(const SoftChar& character);
// The band data of the placement's entry, from either orientation.
Bytes SoftRasterToBands(const SoftChar& character, const BandPlacement& placement);
