// The horizontal guidelines, which all windows share.
#pragma once

#include "editor/windows/edit_window.h"
#include "editor/windows/view.h"

// From the working font's h, p and x, else from its height.
void SetGuidelines(Redraw redraw);
// The same when one of those three is in the range.
void UpdateGuidelinesForRange(int first, int last, Redraw redraw);

void ToggleGuidelines(EditWindow& window);
void ShowGuidelineInfo();
