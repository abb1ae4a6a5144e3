/*
 * Turns each new set of pixels into a sorted list of distinct cell corners and inverts only the
 * cells found in just one of the old and new lists, so that cells common to both stay lit without
 * flicker.
 */
#include "editor/drawing/shape_preview.h"

#include <iterator>

#include "editor/windows/clipping.h"
#include "editor/windows/mapping.h"
#include "framework/screen/brackets.h"

namespace {

// The shade of a monochrome screen inverts every third pixel, and so may miss a smaller cell altogether.
constexpr int SMALLEST_SHADED_CELL = 3;

bool InReadingOrder(Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

std::vector<Point> CellsOf(std::span<const Point> pixels, const EditWindow& window) {
    std::vector<Point> cells;
    for (const Point pixel : pixels)
        if (window.shown.Contains(pixel))
            cells.push_back(PixelToCell(pixel, window));
    std::ranges::sort(cells, InReadingOrder);
    // Removes only equal neighbours, hence the sort; a corner listed twice would be inverted twice
    // and vanish.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

void InvertCells(std::span<const Point> cells, const EditWindow& window) {
    if (cells.empty())
        return;
    const Size lit = LitCellSize(window);
    const int code = std::max(lit.width, lit.height) < SMALLEST_SHADED_CELL ? FILL_INVERT : FILL_XOR_CELL_SHADE;
    const DrawBracket bracket(window.area);
    for (const Point corner : cells)
        FillVisible(Intersection(RectAt(corner, lit), window.area), code, window.obscuring);
}

}  // namespace

void ShapePreview::Show(std::span<const Point> pixels) {
    std::vector<Point> cells = CellsOf(pixels, window_), changed;
    // Both lists must be in this same order. With A and B lit and B and C wanted, A is inverted
    // back and C is inverted.
    std::ranges::set_symmetric_difference(cells_, cells, std::back_inserter(changed), InReadingOrder);
    InvertCells(changed, window_);
    cells_ = std::move(cells);
}
