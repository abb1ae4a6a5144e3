// Lists of items that are chosen by key or pointer: what bars, pull-downs and pick lists are made of.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/input/events.h"
#include "platform/geometry.h"

struct MenuItem {
    std::string label;
    Rect rect;
    CommandCode hotKey = 0, hotKey2 = 0;
    int commandId = 0;
    bool disabled = false;  // neither drawn nor selectable, but it keeps its place
};

// What a list gives in place of an index.
enum MenuCode {
    MENU_CANCEL = -1,
    MENU_REDISPATCH = -2,  // the pointer went back onto the bar
    MENU_NEXT = -3,
    MENU_PREVIOUS = -4,
};

// One item for each hot key, labelled from a text in which runs of '|' separate the labels, with ids that count from
// firstId. Empty when there are too few labels.
std::vector<MenuItem> MenuItemsCreate(std::string_view labelText, std::string_view hotKeys, int firstId);
// Side by side from the corner on, each as wide as its label and the gap.
void MenuItemsLayoutAcross(std::span<MenuItem> items, Point corner, int height, int gap);
// One below the other, each of the first one's size.
void MenuItemsLayoutDown(std::span<MenuItem> items, Rect first);

void MenuItemsDrawLabels(std::span<const MenuItem> items, int xOffset);
void MenuItemInvert(std::span<const MenuItem> items, int index);

// The index of an enabled item, else MENU_CANCEL.
int MenuItemHit(std::span<const MenuItem> items, Point at);
int MenuItemByKey(std::span<const MenuItem> items, CommandCode key);

struct ItemListOptions {
    bool keyEnds = false;              // any other key ends the list, where otherwise it beeps
    bool ignoreFirstClick = false;     // on the first item: the end of the press that opened the list
    std::optional<Rect> confine;       // where the pointer stays once the button is held
    std::optional<Rect> bar;           // the bar that the list hangs from
    CommandCode firstEvent = EV_NONE;  // already read, and meant for the list
};

struct ItemListResult {
    int index;  // or a MenuCode
    CommandCode lastEvent;
};

// Moves a highlight over items that are on the screen until one is chosen. The highlight is left where it is.
ItemListResult RunItemList(std::span<const MenuItem> items, const ItemListOptions& options);
