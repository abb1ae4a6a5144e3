// The text position, where the next character is drawn, and the bar that blinks there.
#pragma once

#include "platform/geometry.h"
#include "platform/scope_guard.h"

// The top left pixel of the character cell.
Point GetTextPosition();
void SetTextPosition(Point position);
// Puts the present position back when the guard ends.
ScopeGuard SaveTextPosition();

void TextCursorOn();
void TextCursorOff();
// To be called on every poll while the cursor is on.
void BlinkTextCursor();
// Takes the bar away and restarts its rhythm; the cursor stays on.
void HideTextCursor();
// Off, without drawing.
void ResetTextCursor();
