/*
 * Keeps the open windows in two lists: the table owns them in the order of their numbers, and the
 * stack points to the same windows from front to back. Whatever changes the stack must then call
 * RebuildObscuringLists, since drawing relies on each window's own list of what covers it.
 */
#include "editor/windows/edit_window.h"

#include <algorithm>

#include "editor/windows/frame.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/window_table.h"
#include "framework/hooks.h"

namespace {

constexpr int SIDE_INSET = 7, TOP_INSET = 12, BOTTOM_INSET = 5;

// A window's number is its index in table. The pointers in stack and current own nothing and must
// be dropped before the table frees the window.
struct Windows {
    std::vector<Owned<EditWindow>> table;
    std::vector<EditWindow*> stack;
    EditWindow* current = nullptr;
    bool layoutChanged = false;
} windows;

}  // namespace

// The list is a copy, so opening or closing a window does not disturb a caller's loop over it,
// though a pointer in it may then be out of date.
std::vector<EditWindow*> WindowTable() {
    std::vector<EditWindow*> table;
    for (const auto& window : windows.table)
        table.push_back(window.get());
    return table;
}

std::vector<EditWindow*> WindowStack() { return windows.stack; }

// The stack runs from the front, so the first hit is the window seen at that point. The frame
// counts as part of the window.
EditWindow* WindowAt(Point at) {
    for (EditWindow* window : windows.stack)
        if (window->outer.Contains(at))
            return window;
    return nullptr;
}

// Compares addresses without looking into the window, so the pointer may be to one that is already
// gone.
bool WindowIsOpen(const EditWindow* window) { return std::ranges::find(windows.stack, window) != windows.stack.end(); }

bool WindowExists() { return !windows.table.empty(); }

EditWindow* CurrentWindow() { return windows.current; }

bool LayoutChanged() { return windows.layoutChanged; }

void MarkLayoutChanged() { windows.layoutChanged = true; }

void ClearLayoutChanged() { windows.layoutChanged = false; }

void DestroyWindows() {
    windows = {};
    ResetGuidelines();
    ResetCodeDisplay();
}

// Null without memory. The window is in neither list yet and has no valid number until
// AddWindowToTable.
Owned<EditWindow> NewEditWindow(Rect outer) {
    auto window = AllocRecord<EditWindow>();
    if (window)
        SetWindowGeometry(outer, *window);
    return window;
}

// The area follows from the insets: outer columns 6 to 360 and rows 17 to 333 give 13 to 353 and
// 29 to 328. The strip is laid out last because it is measured from the area.
void SetWindowGeometry(Rect outer, EditWindow& window) {
    window.outer = outer;
    window.area = {outer.x0 + SIDE_INSET, outer.x1 - SIDE_INSET, outer.y0 + TOP_INSET, outer.y1 - BOTTOM_INSET};
    LayoutStatusStrip(window);
}

EditWindow& AddWindowToTable(Owned<EditWindow> window) {
    window->number = static_cast<int>(windows.table.size());
    // The table holds pointers, so this reference stays good when the vector grows.
    EditWindow& added = *windows.table.emplace_back(std::move(window));
    AreaToFront(added);
    return added;
}

void RemoveWindowFromTable(EditWindow& window) {
    // The number is copied because the erase from the table destroys the window, after which the
    // reference must not be used.
    const size_t number = window.number;
    if (windows.current == &window)
        windows.current = nullptr;
    std::erase(windows.stack, &window);
    windows.table.erase(windows.table.begin() + number);
    RebuildObscuringLists();
    // Closes the gap in the numbers: without window 1, windows 2 and 3 become 1 and 2. The
    // obscuring lists are rebuilt before this, as ShowWindowNumber consults them.
    for (size_t later = number; later < windows.table.size(); ++later) {
        --windows.table[later]->number;
        ShowWindowNumber(*windows.table[later]);
    }
}

// Also serves a window that is not in the stack yet, for which the erase finds nothing.
void AreaToFront(EditWindow& window) {
    std::erase(windows.stack, &window);
    windows.stack.insert(windows.stack.begin(), &window);
    RebuildObscuringLists();
}

void AreaToBack(EditWindow& window) {
    std::erase(windows.stack, &window);
    windows.stack.push_back(&window);
    RebuildObscuringLists();
}

void RebuildObscuringLists() {
    for (size_t slot = 0; slot < windows.stack.size(); ++slot) {
        EditWindow& window = *windows.stack[slot];
        window.obscuring.clear();
        // Counts down from the window just in front to the frontmost, which puts the nearest
        // first: slot 2 looks at 1, then 0, and slot 0 at none.
        for (size_t front = slot; front-- > 0;)
            if (Overlap(windows.stack[front]->outer, window.outer))
                window.obscuring.push_back(windows.stack[front]->outer);
        BlankCoveredFields(window);
    }
}

void MakeWindowCurrent(EditWindow& window) {
    if (!CheckTag(window, 4203))
        return;
    MarkWindowActive(window);
    LabelGuidelinesItem(window);
    // The former window loses its bars before the pointer to it is replaced. One that is already
    // current must keep them.
    if (windows.current && windows.current != &window)
        UnmarkWindowActive(*windows.current);
    windows.current = &window;
}
