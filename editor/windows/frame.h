// A window's frame, its marks while it is current, and its status fields.
#pragma once

#include <string_view>

#include "editor/windows/edit_window.h"

// As much of both frame lines as lies in a screen rectangle.
void DrawWindowFrame(const EditWindow& window, Rect within);
// Fills the three margins, as far as they lie in a screen rectangle.
void DrawActiveBars(const EditWindow& window, int code, Rect within);
// Both paint the margins anew, which takes the zoom bar's ticks away.
void MarkWindowActive(const EditWindow& window);
void UnmarkWindowActive(const EditWindow& window);
// Inverts them, for a bar that is not obscured. A short bar has none.
void DrawZoomBarTicks(const EditWindow& window, int count);

void LayoutStatusStrip(EditWindow& window);
// The coordinates, the code and the number, where they touch a screen rectangle.
void ShowStatusFields(const EditWindow& window, Rect touched);
// A field is shown whole or not at all.
void BlankCoveredFields(const EditWindow& window);

// The flags of the coordinate field.
constexpr int FIELD_UNCLAMPED = 1;
constexpr int FIELD_COLON = 2;
constexpr int FIELD_POINT = 4;
constexpr int FIELD_INVERTED = 8;
constexpr int FIELD_FIRST_ONLY = 16;
constexpr int FIELD_TIGHT = 32;

void DrawCoordinateField(int a, int b, const EditWindow& window, char letter, int flags = 0);
void ShowCursorCoordinates(Point pixel, const EditWindow& window);

// An empty text clears the field.
void ShowToolText(std::string_view text, const EditWindow& window);
void ShowToolText2(std::string_view text, const EditWindow& window);
void ShowCharacterCode(const EditWindow& window);
void ShowWindowNumber(const EditWindow& window);
// Switches every window between characters and their numbers.
void ToggleCodeDisplay();
void ResetCodeDisplay();
