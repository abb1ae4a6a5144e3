/*
 * Converts between a window's bitmap pixels and the screen, one axis at a time. The top left pixel
 * of `shown` lies in the top left corner of `area`, and rows are turned over, because bitmap rows
 * count upwards and screen rows downwards. From zoom 1 up a pixel fills a cell that many screen
 * pixels wide; below that, 2 - zoom pixels share one screen pixel.
 */
#include "editor/windows/mapping.h"

#include <algorithm>

#include "framework/input/pointer.h"

namespace {

constexpr int CellExtent(int zoom) { return std::max(zoom, 1); }
// The gap is 1 at zoom 3 and 2 from zoom 4 on. A cell at zoom 4 is thus 4 by 4, with 2 by 3 of it
// lit.
constexpr int CellGapX(int zoom) { return std::clamp(zoom - 2, 0, 2); }
constexpr int CellGapY(int zoom) { return zoom >= 2 ? 1 : 0; }

// Distances from the first column or row that is shown.
int ToScreen(int pixels, int zoom) { return std::max(pixels, 0) * CellExtent(zoom) / PixelsPerScreenPixel(zoom); }

// Rounds down, so that the frame to the left and above does not count as part of the first cell.
int ToPixels(int screenPixels, int zoom) {
    if (zoom < 1)
        return screenPixels * PixelsPerScreenPixel(zoom);
    // Plain division would take -1 to 0. At zoom 4 it becomes (-1 - 3) / 4 = -1, while 0 to 3 give
    // 0.
    return (screenPixels < 0 ? screenPixels - zoom + 1 : screenPixels) / zoom;
}

}  // namespace

Size CellSize(const EditWindow& window) { return {CellExtent(window.zoom.x), CellExtent(window.zoom.y)}; }

Size LitCellSize(const EditWindow& window) {
    const Size cell = CellSize(window);
    return {cell.width - CellGapX(window.zoom.x), cell.height - CellGapY(window.zoom.y)};
}

Point PixelToCell(Point pixel, const EditWindow& window) {
    return {window.area.x0 + ToScreen(pixel.x - window.shown.x0, window.zoom.x),
            window.area.y0 + ToScreen(window.shown.y1 - pixel.y, window.zoom.y)};
}

Point ScreenToPixel(Point at, const EditWindow& window) {
    return {window.shown.x0 + ToPixels(at.x - window.area.x0, window.zoom.x),
            window.shown.y1 - ToPixels(at.y - window.area.y0, window.zoom.y)};
}

std::optional<Point> PixelToCellCentre(Point pixel, const EditWindow& window) {
    if (!window.shown.Contains(pixel))
        return std::nullopt;
    const Size lit = LitCellSize(window);
    // The middle of a last cell that is only partly shown may lie in the frame.
    return Clamped(PixelToCell(pixel, window) + Point{lit.width / 2, lit.height / 2}, window.area);
}

void MovePointerToPixel(Point pixel, const EditWindow& window) {
    if (const auto centre = PixelToCellCentre(pixel, window))
        PointerMoveTo(*centre);
}

std::optional<Rect> BoxToScreen(Rect box, const EditWindow& window) {
    // The cut comes first, since PixelToCell would move a corner left of or above the view into
    // the first cell.
    box = Intersection(box, window.shown);
    if (box.Empty())
        return std::nullopt;
    const Rect first = RectAt(PixelToCell({box.x0, box.y1}, window), CellSize(window));
    const Rect last = RectAt(PixelToCell({box.x1, box.y0}, window), CellSize(window));
    return Intersection(Union(first, last), window.area);
}

// At a reduced zoom each corner gives only the first pixel of its block, so a caller that needs
// whole blocks widens the result.
Rect ScreenBoxToPixels(Rect onScreen, const EditWindow& window) {
    return RectBetween(ScreenToPixel({onScreen.x0, onScreen.y0}, window),
                       ScreenToPixel({onScreen.x1, onScreen.y1}, window));
}
