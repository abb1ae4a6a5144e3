// The editor's four menu bars.
#pragma once

#include "framework/dialogs/menus.h"
#include "platform/scope_guard.h"

// The bars lie in a strip at the top of the screen.
constexpr int MENU_STRIP_ROWS = 12;

enum class BarKind { Main, Paste, Tool, Attribute };

// The menus of the main bar.
enum MainMenu {
    MENU_SYSTEM = 1,
    MENU_FILE,
    MENU_CHARACTER,
    MENU_WINDOW,
    MENU_TOOLS,
    MENU_EDIT,
    MENU_MODIFY,
    MENU_GLOBAL,
    MENU_PRINT,
};

// False when there is no memory. The main bar is current to begin with.
[[nodiscard]] bool BuildMenuBar(BarKind kind);
void DestroyMenuBars();

// The main bar, except while a command shows one of its own.
MenuBar& CurrentMenuBar();
// Draws the bar and makes it current; the main bar comes back when the guard ends.
ScopeGuard ShowMenuBar(BarKind kind);

// The tool bar's items before these are the line styles.
constexpr int TENSION_ITEM = 5, INTERVALS_ITEM = 6;
void EnableSplineOptions(bool enabled);
