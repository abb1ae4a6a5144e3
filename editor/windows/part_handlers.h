// One handler for each region of the screen. Each reads commands until the pointer leaves its region, the layout
// changes or the editor is to quit.
#pragma once

#include "editor/windows/edit_window.h"
#include "editor/windows/window_manager.h"

void InsideWindowHandler(EditWindow& window);
void TopBarHandler(EditWindow& window);
void ZoomBarHandler(EditWindow& window);
void HscrollHandler(EditWindow& window);
void VscrollHandler(EditWindow& window);
// For the two bottom corners.
void CornerHandler(EditWindow& window, Corner corner);
void OutsideHandler();
