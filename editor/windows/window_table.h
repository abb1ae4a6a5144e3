// The window manager's hold on the records: these keep the table, the stack and the obscuring lists in step.
#pragma once

#include "editor/windows/edit_window.h"

// Not in the table yet; null when there is no memory.
Owned<EditWindow> NewEditWindow(Rect outer);
// Leaves the view as it is.
void SetWindowGeometry(Rect outer, EditWindow& window);

// It takes the next number, and lies in front.
EditWindow& AddWindowToTable(Owned<EditWindow> window);
// Destroys it. The later windows move up by one number, and if it was current none is.
void RemoveWindowFromTable(EditWindow& window);

void AreaToFront(EditWindow& window);
void AreaToBack(EditWindow& window);
void RebuildObscuringLists();

void MakeWindowCurrent(EditWindow& window);
