/*
 * Converts a character between packed rows, with its top row measured from the baseline, and bands
 * of column bytes with a compact entry. CharToBands picks the bands the rows touch, checks the
 * measures through MakeCharEntry and only then lays out the data; BandsToChar goes back. Both
 * directions share FirstRowOfBlock, so they agree on the order of the blocks.
 */
#include "fontfiles/formats/bands.h"

#include <utility>

namespace {

// The first row of a block, from the top of all the bands. Blocks count in the order in which they are stored.
int FirstRowOfBlock(int block, int bands, int passes) {
    // With 2 bands of 3 passes, block 0 starts at row 24 + 2 = 26 and block 5, the last, at row 0.
    return (bands - 1 - block / passes) * BAND_ROWS * passes + (passes - 1 - block % passes);
}

}  // namespace

Bytes RowsToBands(DotView rows, int blankTop, int bands, int passes) {
    const size_t width = rows.size.width;
    Bytes data(width * bands * passes);
    for (int block = 0; block < bands * passes; ++block)
        RowsToColumns(rows, FirstRowOfBlock(block, bands, passes) - blankTop, passes,
                      ByteSpan(data).subspan(block * width, width));
    return data;
}

DotRows BandsToRows(ByteView data, int width, int bands, int passes) {
    DotRows rows{{width, bands * passes * BAND_ROWS}};
    for (int block = 0; block < bands * passes; ++block)
        ColumnsToRows(data.subspan(block * size_t(width), width), FirstRowOfBlock(block, bands, passes), passes, rows);
    return rows;
}

std::optional<BandedChar> CharToBands(const PlacedChar& character, BandLayout layout) {
    const bool blank = character.dots.Empty();
    // A blank character has no rows to place, so this pair is chosen to make the count -1 - 0 + 1
    // = 0, which also leaves the data empty.
    const BandExtents bands = blank ? BandExtents{.highest = -1, .lowest = 0}
                                    : BandExtents{layout.BandOf(character.top), layout.BandOf(character.Bottom())};
    const auto entry = MakeCharEntry(character.advance, character.left, blank ? 0 : character.dots.size.width, bands);
    if (!entry)
        return std::nullopt;
    // In the default layout, rows 10 down to -1 touch bands 2 to 0. Band 2 begins at row 16, so 6
    // blank rows come first.
    const int blankTop = layout.TopRow(bands.highest) - character.top;
    return BandedChar{*entry, RowsToBands(character.dots, blankTop, entry->bands, layout.passes)};
}

PlacedChar BandsToChar(const CharEntry& entry, ByteView data, BandLayout layout) {
    if (!entry.HasBitmap())
        return {.left = entry.leftOffset, .advance = entry.advance};
    return {.dots = BandsToRows(data, entry.width, entry.bands, layout.passes),
            .left = entry.leftOffset,
            .top = layout.TopRow(entry.HighestBand()),
            .advance = entry.advance};
}

std::optional<CharEntry> MakeCharEntry(int advance, int leftOffset, int width, BandExtents bands) {
    const int count = bands.highest - bands.lowest + 1, lowestCode = bands.lowest + BAND_BIAS;
    // The ranges are checked on the full integers, since the casts below would silently cut a
    // value that is too large.
    if (!std::in_range<int16_t>(advance) || !std::in_range<int16_t>(leftOffset) || !std::in_range<int16_t>(width) ||
        !std::in_range<uint8_t>(count) || !std::in_range<uint8_t>(lowestCode))
        return std::nullopt;
    return CharEntry{int16_t(advance), int16_t(leftOffset), int16_t(width), uint8_t(count), uint8_t(lowestCode)};
}
