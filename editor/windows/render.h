// Drawing what windows show.
#pragma once

#include "editor/windows/edit_window.h"

// The bitmap area and the status fields.
void RedrawWindow(EditWindow& window);
// The frame too.
void RedrawScreenArea(EditWindow& window);
// The frame alone.
void DrawEmptyWindow(const EditWindow& window);
// A box on the screen, within the bitmap area.
void RedrawWindowBox(Rect onScreen, const EditWindow& window);
// The window's share of a screen rectangle that has been uncovered.
void ExposeWindowPart(Rect uncovered, EditWindow& window);

// Moves the guide columns of any window whose ink box has changed without a redraw.
void UpdateGuideColumns();

// Every window of a buffer, as it stands.
void RedrawBitmapWindows(EditBuffer& buffer);
// A box of pixels in every window of a buffer, but for one if that is given.
void RedrawOtherViews(Rect box, const EditBuffer& buffer, const EditWindow* except = nullptr);

// Fills one pixel's cell, as far as it can be seen, with a fill code.
void PlotWindowPixel(Point pixel, const EditWindow& window, int code);
// Shows one pixel of the buffer, which has just changed, in all its windows exactly as a redraw would.
void PlotPixelAllViews(Point pixel, const EditBuffer& buffer);
