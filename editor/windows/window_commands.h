// The menu commands that act on a window. Those that give a bool give true when they changed something.
#pragma once

#include "editor/windows/edit_window.h"

bool CreateWindowCommand();
bool ConfirmCloseWindow(const EditWindow& window);
bool PixelsizeCommand(EditWindow& window);
bool BrushsizeCommand(EditWindow& window);
void ViewOtherWindows(EditWindow& window);
void ViewThisWindow(EditWindow& window);

enum class Position { Absolute, Relative };
void ScrollWindowPrompt(EditWindow& window, Position position);
void MoveCursorPrompt(Point from, const EditWindow& window, Position position);

void ShiftExtraSpace(EditWindow& window);
void VerticalShiftCommand(EditWindow& window);
void InfoCommand(EditWindow& window);
