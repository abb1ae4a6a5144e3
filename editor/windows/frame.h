// A window's frame, its marks while it is current, and its status fields.
#pragma once

#include <string_view>

#include "editor/windows/edit_window.h"

void MarkWindowActive(const EditWindow& window);
// Inverts them, so a second call takes them away. False when the bar is obscured.
bool DrawZoomBarTicks(const EditWindow& window, int count);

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
// Switches every window between characters and their numbers.
void ToggleCodeDisplay();
