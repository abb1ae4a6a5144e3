/*
 * Merges the keyboard and the mouse into UserInput records, each for a single event: a key, a
 * click, a move or a step. ReadPlainInput waits for the event, and ReadInput turns cursor keys
 * into steps, which leaves their key at 0.
 */
#include "installer/menu/user_input.h"

#include "platform/input.h"
#include "platform/text.h"
#include "platform/text_screen.h"

namespace {

constexpr int LONG_STEP = 8;

Point PointerCell() { return {MousePosition().x / PIXELS_PER_CELL, MousePosition().y / PIXELS_PER_CELL}; }

int ButtonsDown() {
    return (MouseButtonDown(Button::Left) ? LEFT_BUTTON : 0) | (MouseButtonDown(Button::Right) ? RIGHT_BUTTON : 0);
}

int WaitButtonsUp() {
    int buttons = 0;
    // Buttons pressed one after the other, while at least one is still down, add up to one click.
    for (; ButtonsDown() != 0; WaitForInput())
        buttons |= ButtonsDown();
    return buttons;
}

}  // namespace

ScopeGuard MouseInit() {
    StartMouse(RectAt({}, {TEXT_SCREEN.Width() * PIXELS_PER_CELL, TEXT_SCREEN.Height() * PIXELS_PER_CELL}));
    return ScopeGuard(StopMouse);
}

UserInput ReadPlainInput() {
    // Moves count from here, so one made between two calls is not reported.
    const Point start = PointerCell();
    for (;; WaitForInput()) {
        if (const auto key = TakeKey())
            return {.key = key->code == '\n' ? KEY_ENTER : key->code};
        // Taken before the wait, so that a click counts where it began, not where the button came
        // up.
        const Point cell = PointerCell();
        if (const int buttons = WaitButtonsUp())
            return {.buttons = buttons, .pointer = cell};
        if (cell != start)
            return {.pointer = cell, .pointerRows = cell.y - start.y};
    }
}

UserInput ReadInput(int pageSize) {
    const UserInput input = ReadPlainInput();
    switch (input.key) {
    case KEY_UP: return {.step = {0, -1}};
    case KEY_DOWN: return {.step = {0, 1}};
    case KEY_PAGE_UP: return {.step = {0, -pageSize}};
    case KEY_PAGE_DOWN: return {.step = {0, pageSize}};
    case KEY_HOME: return {.step = {0, INT16_MIN}};
    case KEY_END: return {.step = {0, INT16_MAX}};
    case KEY_LEFT: return {.step = {-1, 0}};
    case KEY_RIGHT: return {.step = {1, 0}};
    case KEY_CTRL_LEFT: return {.step = {-LONG_STEP, 0}};
    case KEY_CTRL_RIGHT: return {.step = {LONG_STEP, 0}};
    // No pointer comes with these two, so they act where the highlight already is.
    case KEY_INSERT: return {.buttons = LEFT_BUTTON};
    case KEY_DELETE: return {.buttons = RIGHT_BUTTON};
    default: return input;
    }
}

int WaitKeyOrButton() {
    // Moves of the mouse and cursor keys are passed over.
    for (;;)
        if (const UserInput input = ReadInput(); input.key != 0 || input.buttons != 0)
            return FoldedKey(input.key);
}

int FoldedKey(int key) { return IsUpper(key) ? ToLower(static_cast<char>(key)) : key; }
