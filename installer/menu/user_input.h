// Keys and mouse as the menus read them.
#pragma once

#include <optional>

#include "platform/geometry.h"
#include "platform/keys.h"
#include "platform/scope_guard.h"

constexpr int LEFT_BUTTON = 1, RIGHT_BUTTON = 2, BOTH_BUTTONS = LEFT_BUTTON | RIGHT_BUTTON;

struct UserInput {
    int key = 0;
    int buttons = 0;               // all that were down during a click; they are up again
    std::optional<Point> pointer;  // the mouse's cell, when it moved or was clicked
    int pointerRows = 0;           // how far it moved down
    Point step;                    // how far a cursor key moves
};

// Takes the mouse into use until the guard ends.
ScopeGuard MouseInit();

// Waits for a key, a click or a move of the mouse to another cell.
UserInput ReadPlainInput();
// The same, with the cursor keys turned into steps, and Ins and Del into the left and the right button.
UserInput ReadInput(int pageSize = 0);
// The key, a letter in lower case; 0 for a button.
int WaitKeyOrButton();

int FoldedKey(int key);
