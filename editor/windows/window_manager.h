// Making, closing, stacking, moving and resizing windows.
#pragma once

#include <optional>

#include "editor/windows/edit_window.h"
#include "framework/dialogs/messages.h"

enum class FirstView {
    FrameOnly,  // the caller sets the zoom and draws
    Fitted,
};

// The character is asked for when none is given. The new window is in front and current; null when none was made.
EditWindow* CreateWindow(Rect outer, std::optional<int> code, FirstView view);
// False when the window stays, because it is the last of a character that could not be saved.
bool CloseWindow(EditWindow& window);

// These two tell the user when they give false.
bool WindowSlotFree();
bool WindowRectCheck(Rect outer);

void WindowToFront(EditWindow& window);
void WindowToBack(EditWindow& window);

enum class Corner { TopRight, TopLeft, BottomRight, BottomLeft };

// False when cancelled.
bool WindowMove(EditWindow& window);
// The corner is the one that follows the pointer.
bool WindowResize(EditWindow& window, Corner corner);
