#include "editor/drawing/reduce.h"

#include <algorithm>
#include <vector>

namespace {

// Averages are grey levels from 0 up to this.
constexpr int BLACK = 15;

double Factor(int percent) { return percent / 100.0; }

// Lower for strong reductions, so that thin strokes survive.
int Threshold(int heightPercent) { return heightPercent > 50 ? 6 : std::max(BLACK * heightPercent / 100 - 1, 1); }

// The old lines under one new line, and how much of each it covers.
struct Coverage {
    int first;
    std::vector<double> fractions;
};

// Lines beyond the picture, which the last span reaches with no weight or by a rounding error, are left out.
std::vector<Coverage> CoverageFractions(int oldLines, int newLines, double linesEach) {
    std::vector<Coverage> spans;
    spans.reserve(newLines);
    double from = 0;
    for (int line = 0; line < newLines; ++line) {
        const double to = from + linesEach;
        const int first = static_cast<int>(from), last = static_cast<int>(to);
        std::vector<double> fractions(last - first + 1, 1.0);
        fractions.front() = first - from + 1;
        fractions.back() = to - last;
        fractions.resize(std::min(last + 1, oldLines) - first);
        spans.push_back({first, std::move(fractions)});
        from = to;
    }
    return spans;
}

int GreyLevel(const DotRows& dots, const Coverage& columns, const Coverage& rows, double area) {
    double sum = 0;
    for (int y = 0; y < std::ssize(rows.fractions); ++y)
        for (int x = 0; x < std::ssize(columns.fractions); ++x)
            sum += BLACK * dots.Dot(columns.first + x, rows.first + y) * columns.fractions[x] * rows.fractions[y];
    return std::max(static_cast<int>(sum / area), sum > 0 ? 1 : 0);
}

}  // namespace

ExactSize ReducedSize(Size size, Percentages scale) {
    return {size.width * Factor(scale.width), size.height * Factor(scale.height)};
}

DotRows ReduceAreaAverage(const DotRows& dots, Percentages scale, const std::function<void(int)>& onRow) {
    DotRows reduced{ReducedSize(dots.size, scale).Whole()};
    if (reduced.Empty())
        return {};
    const double columnsEach = 1 / Factor(scale.width), rowsEach = 1 / Factor(scale.height);
    const auto columns = CoverageFractions(dots.size.width, reduced.size.width, columnsEach);
    const auto rows = CoverageFractions(dots.size.height, reduced.size.height, rowsEach);
    const int threshold = Threshold(scale.height);
    for (int y = 0; y < reduced.size.height; ++y) {
        if (onRow)
            onRow(y + 1);
        for (int x = 0; x < reduced.size.width; ++x)
            if (GreyLevel(dots, columns[x], rows[y], columnsEach * rowsEach) >= threshold)
                reduced.SetDot(x, y);
    }
    return reduced;
}
