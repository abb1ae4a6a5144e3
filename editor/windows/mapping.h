// Between a window's bitmap pixels and its screen cells.
#pragma once

#include <optional>

#include "editor/windows/edit_window.h"

// The screen pixels of a cell; one by one at a reduced zoom.
Size CellSize(const EditWindow& window);

// The cell's top left screen pixel.
Point PixelToCell(Point pixel, const EditWindow& window);
Point ScreenToPixel(Point at, const EditWindow& window);
// None for a pixel that is not shown, and then the pointer stays where it is.
std::optional<Point> PixelToCellCentre(Point pixel, const EditWindow& window);
void MovePointerToPixel(Point pixel, const EditWindow& window);

// The cells of what is shown of a box; none when nothing is.
std::optional<Rect> BoxToScreen(Rect box, const EditWindow& window);
Rect ScreenBoxToPixels(Rect onScreen, const EditWindow& window);
