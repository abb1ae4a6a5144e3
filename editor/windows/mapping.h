// Between a window's bitmap pixels and its screen cells.
#pragma once

#include <optional>

#include "editor/windows/edit_window.h"

// Along one axis: the bitmap pixels that share a screen pixel, and those that fit into so many screen pixels.
constexpr int PixelsPerScreenPixel(int zoom) { return zoom >= 1 ? 1 : 2 - zoom; }
constexpr int VisibleExtent(int zoom, int screenPixels) {
    return zoom >= 1 ? (screenPixels + zoom - 1) / zoom : screenPixels * PixelsPerScreenPixel(zoom);
}

// The screen pixels of a cell; one by one at a reduced zoom.
Size CellSize(const EditWindow& window);

// The part of it that ink fills. The rest is a gap, which keeps single pixels apart.
Size LitCellSize(const EditWindow& window);

// The cell's top left screen pixel.
Point PixelToCell(Point pixel, const EditWindow& window);
Point ScreenToPixel(Point at, const EditWindow& window);
// None for a pixel that is not shown, and then the pointer stays where it is.
std::optional<Point> PixelToCellCentre(Point pixel, const EditWindow& window);
void MovePointerToPixel(Point pixel, const EditWindow& window);

// The cells of what is shown of a box; none when nothing is.
std::optional<Rect> BoxToScreen(Rect box, const EditWindow& window);
Rect ScreenBoxToPixels(Rect onScreen, const EditWindow& window);
