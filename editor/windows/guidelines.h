// The horizontal guidelines, which all windows share.
#pragma once

#include <vector>

#include "editor/windows/edit_window.h"
#include "editor/windows/view.h"

// From the working font's h, p and x, else from its height.
void SetGuidelines(Redraw redraw);
// The same when one of those three is in the range.
void UpdateGuidelinesForRange(int first, int last, Redraw redraw);
// Makes up for a redraw that had to be left out because a box covered the windows.
void RedrawMovedGuidelines();

void ResetGuidelines();

// The baseline, and those of the ascender, descender and x-height that are drawn.
std::vector<int> GuideRows();
// Brings the buffer's cell up to date with its ink and bearings. None for a character that has neither.
std::vector<int> GuideColumns(EditBuffer& buffer);

void ToggleGuidelines(EditWindow& window);
// Has the WINDOW menu offer the opposite of what this window does.
void LabelGuidelinesItem(const EditWindow& window);
void ShowGuidelineInfo();
