/*
 * Cuts, copies, widens and turns packed dot rows, and converts between rows and column bytes. The
 * conversions work on tiles of 8 x 8 dots held in one 64-bit word, and the quarter turns are built
 * on them. Code here that fills a DotRows keeps the bits beyond its width 0, which comparison and
 * the search for ink rely on.
 */
#include "fontfiles/formats/dot_rows.h"

#include <algorithm>

namespace {

constexpr int TILE = 8;

// Exchanges the rows and columns of 8 x 8 dots, whose first row is the word's highest byte.
uint64_t TransposedTile(uint64_t tile) {
    // Swaps each bit under the mask with the one `distance` places higher. Column 1 of row 0 is
    // bit 62 and column 0 of row 1 is bit 55, so the first step uses 7; the next two swap blocks
    // of 2 x 2 and 4 x 4 dots.
    const auto exchange = [&tile](int distance, uint64_t mask) {
        const uint64_t differing = (tile ^ tile >> distance) & mask;
        tile ^= differing ^ differing << distance;
    };
    exchange(7, 0x00AA00AA00AA00AA);
    exchange(14, 0x0000CCCC0000CCCC);
    exchange(28, 0x00000000F0F0F0F0);
    return tile;
}

uint8_t TileByte(uint64_t tile, int index) { return static_cast<uint8_t>(tile >> 8 * (TILE - 1 - index)); }

}  // namespace

// The rows from `first` to `first + count` must exist. As top counts upward, dropping 3 rows from
// a character with top 20 gives top 17.
PlacedChar RowsOfChar(const PlacedChar& character, int first, int count) {
    const auto& [dots, left, top, advance] = character;
    const ByteView rows = ByteView(dots.bytes).subspan(first * dots.Stride(), count * dots.Stride());
    return {{{dots.size.width, count}, {rows.begin(), rows.end()}}, left, top - first, advance};
}

void CopyDots(ByteView from, int first, int count, ByteSpan to) {
    from = from.subspan(first / 8);
    const size_t length = BytesForDots(count);
    for (size_t at = 0; at < length; ++at) {
        // For `first` = 10 the source starts at byte 1 and the shift is 6, which joins that byte's
        // low 6 bits to the next one's high 2. The last byte of the source has no neighbour and
        // takes zeros.
        const int pair = from[at] << 8 | (at + 1 < from.size() ? from[at + 1] : 0);
        to[at] = static_cast<uint8_t>(pair >> (8 - first % 8));
    }
    if (count % 8 != 0)
        to[length - 1] &= static_cast<uint8_t>(0xFF00 >> count % 8);
}

DotRows WidenedRows(DotView rows, int width) {
    DotRows wide{{width, rows.size.height}};
    const int lastDots = rows.size.width % 8;
    for (int row = 0; row < rows.size.height; ++row) {
        const auto end = std::ranges::copy(rows.Row(row), wide.Row(row).begin()).out;
        // A view may carry stray bits beyond its width, and in the wider row they would become
        // visible dots.
        if (lastDots != 0)
            end[-1] &= 0xFF00 >> lastDots;
    }
    return wide;
}

DotRows TurnedToLandscape(DotView upright) {
    const int width = upright.size.width;
    DotRows turned{{upright.size.height, width}};
    const size_t stride = turned.Stride();
    Bytes columns(width);
    for (int row = 0; row < upright.size.height; row += TILE) {
        RowsToColumns(upright, row, 1, columns);
        // Each column byte becomes one byte of a turned row. With a width of 12, the dot at column
        // 9, row 10 goes to row 2, column 10.
        for (int column = 0; column < width; ++column)
            turned.bytes[(width - 1 - column) * stride + row / TILE] = columns[column];
    }
    return turned;
}

DotRows TurnedUpright(DotView landscape) {
    const int width = landscape.size.height;
    DotRows upright{{width, landscape.size.width}};
    Bytes columns(width);
    for (int row = 0; row < upright.size.height; row += TILE) {
        // Stray bits beyond the landscape width turn into rows below the upright character, which
        // ColumnsToRows drops.
        for (int column = 0; column < width; ++column)
            columns[column] = landscape.bytes[(width - 1 - column) * landscape.stride + row / TILE];
        ColumnsToRows(columns, row, 1, upright);
    }
    return upright;
}

void RowsToColumns(DotView rows, int firstRow, int step, ByteSpan columns) {
    const uint8_t* sources[TILE] = {};
    for (int i = 0, row = firstRow; i < TILE; ++i, row += step)
        if (row >= 0 && row < rows.size.height)
            sources[i] = rows.Row(row).data();

    for (int column = 0; column < rows.size.width; column += TILE) {
        uint64_t tile = 0;
        for (const uint8_t* source : sources)
            tile = tile << 8 | (source ? source[column / TILE] : 0);
        tile = TransposedTile(tile);
        for (int i = 0, count = std::min(TILE, rows.size.width - column); i < count; ++i)
            columns[column + i] = TileByte(tile, i);
    }
}

void ColumnsToRows(ByteView columns, int firstRow, int step, DotRows& rows) {
    uint8_t* targets[TILE] = {};
    for (int i = 0, row = firstRow; i < TILE; ++i, row += step)
        if (row >= 0 && row < rows.size.height)
            targets[i] = rows.Row(row).data();

    const int width = rows.size.width;
    for (int column = 0; column < width; column += TILE) {
        uint64_t tile = 0;
        // Columns past the width enter as zeros, because whole bytes are stored and the bits
        // beyond the width must stay 0.
        for (int i = 0; i < TILE; ++i)
            tile = tile << 8 | (column + i < width ? columns[column + i] : 0);
        tile = TransposedTile(tile);
        for (int i = 0; i < TILE; ++i)
            if (targets[i])
                targets[i][column / TILE] = TileByte(tile, i);
    }
}
