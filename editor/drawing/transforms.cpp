/*
 * Enlarges a picture in two steps, a plan of how many copies each line gets and a new picture
 * built from it, while slanting and emboldening shift and merge the rows of a bitmap where they
 * lie.
 */
#include "editor/drawing/transforms.h"

#include <algorithm>
#include <numeric>

namespace {

// Calls smear(distance) until ink has spread over the reach. Each call nearly doubles what is covered.
template <class Smear>
void SmearInDoublings(int reach, Smear smear) {
    for (int covered = 0; covered < reach;) {
        // Ink that has spread over n lines can move n + 1 further without leaving a gap. A reach
        // of 5 takes steps of 1, 2 and 2.
        const int distance = std::min(covered + 1, reach - covered);
        smear(distance);
        covered += distance;
    }
}

void OrInto(ByteSpan row, ByteView other) { std::ranges::transform(row, other, row.begin(), std::bit_or{}); }

}  // namespace

std::vector<int> CopyCounts(int lines, int percent) {
    const int full = percent / 100, fraction = percent % 100;
    // Repeating one line in every `step` overshoots, so a copy is left out whenever the excess adds up to a line.
    const int step = fraction > 0 ? 100 / fraction : 0;
    const int excess = fraction > 0 ? 100 % fraction : 0;
    std::vector<int> counts;
    counts.reserve(lines);
    for (int line = 1, owed = excess; line <= lines; ++line) {
        const bool leaveOut = owed >= 100, repeat = step > 0 && line % step == 0;
        owed = leaveOut ? excess : owed + excess;
        counts.push_back(full - leaveOut + repeat);
    }
    return counts;
}

int TotalCopies(std::span<const int> counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

DotRows Replicated(const DotRows& dots, std::span<const int> columnCounts, std::span<const int> rowCounts) {
    std::vector<int> sourceColumns;
    // Lists the source of each new column. Counts of 2, 1, 1 from the right give 0, 1, 2, 2. Each
    // column needs its count.
    for (int column = 0; column < dots.size.width; ++column)
        sourceColumns.insert(sourceColumns.end(), columnCounts[dots.size.width - 1 - column], column);

    DotRows result{{TotalCopies(columnCounts), TotalCopies(rowCounts)}};
    for (int row = 0, y = 0; row < dots.size.height; ++row)
        for (int copy = 0; copy < rowCounts[row]; ++copy, ++y)
            for (int x = 0; x < result.size.width; ++x)
                if (dots.Dot(sourceColumns[x], row))
                    result.SetDot(x, y);
    return result;
}

void SlantRows(BitmapSpan bitmap, int rowsPerColumn, Slant direction) {
    const auto shift = direction == Slant::Right ? RowShiftRight : RowShiftLeft;
    // With 8 rows and 4 to a column, the top four move by one and the rest stay.
    for (int y = 0; y < bitmap.size.height; ++y)
        shift(bitmap.Row(y), (bitmap.size.height - 1 - y) / rowsPerColumn);
}

void Embolden(BitmapSpan bitmap, Size by) {
    SmearInDoublings(by.height, [&](int rows) {
        // Going down from the top reads rows that this pass has not changed yet; going up, ink
        // would spread too far.
        for (int y = 0; y + rows < bitmap.size.height; ++y)
            OrInto(bitmap.Row(y), bitmap.Row(y + rows));
    });
    Bytes shifted(bitmap.BytesPerRow());
    SmearInDoublings(by.width, [&](int columns) {
        for (int y = 0; y < bitmap.size.height; ++y) {
            std::ranges::copy(bitmap.Row(y), shifted.begin());
            RowShiftRight(shifted, columns);
            OrInto(bitmap.Row(y), shifted);
        }
    });
}
