// One handler for each region of the screen. Each reads commands until the pointer leaves its region, the layout
// changes or the editor is to quit.
#pragma once

#include "editor/windows/edit_window.h"
#include "editor/windows/window_manager.h"

void InsideWindowHandler(EditWindow& window, Point pointer);
void TopBarHandler(EditWindow& window, Point pointer);
void ZoomBarHandler(EditWindow& window, Point pointer);
void HscrollHandler(EditWindow& window, Point pointer);
void VscrollHandler(EditWindow& window, Point pointer);
// For the two bottom corners.
void CornerHandler(EditWindow& window, Point pointer, Corner corner);
void OutsideHandler();
