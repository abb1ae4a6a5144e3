// Lists of texts in a frame, and the menu that chooses one of them.
#pragma once

#include <string>
#include <vector>

#include "installer/menu/screen_kit.h"
#include "installer/menu/user_input.h"

struct ListWindow {
    Rect frame;
    std::vector<std::string> items;
    int first = 0;  // the item on the first inner row

    int Count() const { return static_cast<int>(items.size()); }
    int Rows() const { return frame.Height() - 2; }
    int PageSize() const { return Rows() - 1; }
    Line LineOf(int item) const { return InnerLine(frame, item - first); }
};

void DrawListLines(const ListWindow& list, Attribute attribute);
// Marks the item's place in the list on the frame's left side, unless all the items fit.
void ScrollThumb(const ListWindow& list, int item, Attribute attribute);
// The item that is selected after a cursor key or a move of the mouse. The list scrolls to show it.
int MoveSelection(ListWindow& list, int selected, const UserInput& input);

// Which clicks choose; in the last three modes, both buttons together cancel.
enum class ButtonMode { Any, Left, Right, Both, Single, LeftOrCancel, RightOrCancel, SingleOrCancel };
// What typing does: nothing, choose the item by its first capital, or select the first item that begins so.
enum class MenuKind { Plain, HotKeys, Prefix };

struct MenuStyle {
    Attribute normal, highlight;
    MenuKind kind = MenuKind::Plain;
    ButtonMode buttonMode = ButtonMode::Single;
};

enum class MenuEnd { Enter, Esc, Tab };

struct MenuResult {
    MenuEnd end;
    int buttons = 0;  // those that chose; 0 for a key
};

// The list must have an item. A parallel list scrolls along beside it. Esc leaves `selected` as it was.
MenuResult RunListMenu(int& selected, ListWindow list, MenuStyle style, std::optional<ListWindow> parallel = {});
