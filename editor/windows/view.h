// Choosing what a window shows.
#pragma once

#include "editor/windows/edit_window.h"

enum class Redraw { No, Yes };

// Rounds down, whatever the signs.
constexpr Point MiddlePixel(Rect box) { return {box.x0 + (box.x1 - box.x0) / 2, box.y0 + (box.y1 - box.y0) / 2}; }

void SetWindowZoom(Point centre, Zoom zoom, EditWindow& window, Redraw redraw);
// Finds the zoom at which the range, as far as it lies in the bitmap, fills the window.
void SetWindowRange(Rect range, EditWindow& window, Redraw redraw);
// The ink at one to one.
void CentreWindow(EditWindow& window, Redraw redraw);
// The ink as large as it fits; the zoom is for a character without any.
void FitWindowToRange(EditWindow& window, Redraw redraw, Zoom zoom);
void ShowWholeRange(EditWindow& window, Redraw redraw);
// The ink at the window's own zoom.
void RecentreWindow(EditWindow& window, Redraw redraw);
// Recentres and redraws every window of the buffer.
void RedrawViews(EditBuffer& buffer);

void ZoomIn(EditWindow& window, Point centre, Zoom steps);
void ZoomOut(EditWindow& window, Point centre, Zoom steps);
// Beeps at a move that would leave too little of the bitmap in view.
void PanWindow(EditWindow& window, Point by);
