// Menu bars and their pull-downs. In a label text, runs of '|' separate the labels; a hot-key text has one character
// for each label. The menus of a bar are numbered from 1; so are a pull-down's items, after its title, which is 0.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/dialogs/menu_items.h"
#include "framework/system/records.h"
#include "platform/memory.h"

struct PullDownMenu {
    static constexpr RecordMagic TAG = RecordMagic::PullDownMenu;
    RecordMagic magic = TAG;
    Rect rect;
    std::vector<MenuItem> items;
    Block saveBuffer;
};

struct MenuBar {
    static constexpr RecordMagic TAG = RecordMagic::MenuBar;
    RecordMagic magic = TAG;
    Rect rect;
    std::vector<MenuItem> items;
    std::vector<Owned<PullDownMenu>> pullDowns;  // one for each item
};

struct MenuText {
    std::string_view labels, hotKeys;
};

// A whole bar, with one pull-down for each of its labels. Alt with a label's hot key opens it too. Null when there is
// no memory, a label or a pull-down is missing, or the bar would leave the screen.
Owned<MenuBar> MenuBarCreate(Point corner, int gap, MenuText titles, std::span<const MenuText> pullDowns);

void MenuBarDraw(const MenuBar& bar);
void MenuBarErase(const MenuBar& bar);

struct MenuChoice {
    int barCommand = -1, itemCommand = -1;

    bool operator==(const MenuChoice&) const = default;
    // False when the menu was cancelled.
    bool Chosen() const { return itemCommand >= 0; }
};

// Offers an event, read with the pointer at that place, to the bar. None when it is not for the menu.
std::optional<MenuChoice> MenuBarEvent(MenuBar& bar, CommandCode event, Point at);

void MenuSetItemDisabled(int barCommand, int itemCommand, bool disabled, MenuBar& bar);
// The pull-down keeps its width.
void MenuSetItemText(int barCommand, int itemCommand, std::string_view text, MenuBar& bar);
