// The commands of the TOOLS menu.
#pragma once

#include "editor/windows/edit_window.h"

// For start-up and shut-down: the line styles and the fill pattern at their starting values.
void ResetTools();

enum class LineShape { Straight, Spline };

void LineTool(EditWindow& window, LineShape shape);
void FillTool(EditWindow& window);
void CircleTool(EditWindow& window);
void EllipseTool(EditWindow& window);
void BoxTool(EditWindow& window);
