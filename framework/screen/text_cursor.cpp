/*
 * Keeps the text position and blinks a bar there by inverting pixels, so one routine both draws
 * and removes it, and barDrawn must match the screen.
 */
#include "framework/screen/text_cursor.h"

#include "framework/screen/brackets.h"
#include "platform/clock.h"

namespace {

constexpr int TICKS_PER_BLINK = 4;
constexpr Rect BAR_IN_CELL{0, 7, 6, 7};

struct TextCursor {
    Point position;
    bool on = false, barDrawn = false;
    int64_t lastTick = 0;
    int tickChanges = 0;
} cursor;

void DrawCursorBar() {
    FillRectHidden(Shifted(BAR_IN_CELL, cursor.position), FILL_INVERT);
    cursor.barDrawn = !cursor.barDrawn;
}

void RestartRhythm() {
    cursor.lastTick = ReadClockTicks();
    cursor.tickChanges = 0;
}

}  // namespace

Point GetTextPosition() { return cursor.position; }

void SetTextPosition(Point position) { cursor.position = position; }

ScopeGuard SaveTextPosition() {
    return ScopeGuard([saved = cursor.position] { cursor.position = saved; });
}

void TextCursorOn() {
    if (!std::exchange(cursor.on, true))
        RestartRhythm();
}

void TextCursorOff() {
    // Must come before the flag is cleared, since hiding does nothing once the cursor is off.
    HideTextCursor();
    cursor.on = false;
}

void BlinkTextCursor() {
    const int64_t tick = ReadClockTicks();
    // Counts polls that see a new tick, not ticks elapsed: a jump from 10 to 14 adds one.
    if (!cursor.on || std::exchange(cursor.lastTick, tick) == tick || ++cursor.tickChanges < TICKS_PER_BLINK)
        return;
    cursor.tickChanges = 0;
    DrawCursorBar();
}

void HideTextCursor() {
    if (!cursor.on)
        return;
    if (cursor.barDrawn)
        DrawCursorBar();
    RestartRhythm();
}

// Only the position survives; a bar still on the screen is forgotten, not erased.
void ResetTextCursor() { cursor = {cursor.position}; }
