// Band geometry, and the conversion between packed rows and bands.
// Bands lie lowest first. Each has one block of column bytes per pass; block b of p holds the rows p - 1 - b,
// 2p - 1 - b and so on from the band's top, the topmost in bit 7.
#pragma once

#include <optional>

#include "fontfiles/formats/dot_rows.h"
#include "fontfiles/formats/font_model.h"

// The default is the editor's form: one pass, and the baseline row is the top row of band 0.
struct BandLayout {
    int passes = 1;
    int rowsBelowBaseline = 7;  // band 0 reaches down this far

    bool operator==(const BandLayout&) const = default;
    constexpr int Height() const { return BAND_ROWS * passes; }
    constexpr int BottomRow(int band) const { return band * Height() - rowsBelowBaseline; }
    constexpr int TopRow(int band) const { return BottomRow(band + 1) - 1; }
    constexpr int BandOf(int y) const {
        const int row = y + rowsBelowBaseline;
        return (row >= 0 ? row : row - Height() + 1) / Height();
    }
};

// The rows laid into that many bands, with `blankTop` blank rows above them.
Bytes RowsToBands(DotView rows, int blankTop, int bands, int passes = 1);
// All the rows of the bands; `data` holds width x bands x passes bytes.
DotRows BandsToRows(ByteView data, int width, int bands, int passes = 1);

struct BandedChar {
    CharEntry entry;
    Bytes data;
};

// The character in the bands that its rows touch; none when a measure is too large for an entry.
std::optional<BandedChar> CharToBands(const PlacedChar& character, BandLayout layout = {});
// `data` begins with the character's lowest band. The result keeps the bands' blank rows.
PlacedChar BandsToChar(const CharEntry& entry, ByteView data, BandLayout layout = {});

// None when a measure is too large for its field.
std::optional<CharEntry> MakeCharEntry(int advance, int leftOffset, int width, BandExtents bands);
