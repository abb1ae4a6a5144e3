#include "editor/windows/window_manager.h"

#include "editor/characters/buffer_table.h"
#include "editor/shell/desktop.h"
#include "editor/windows/clipping.h"
#include "editor/windows/render.h"
#include "editor/windows/view.h"
#include "editor/windows/window_table.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/rubber_box.h"
#include "framework/hooks.h"
#include "framework/input/pointer.h"

namespace {

constexpr Size SMALLEST_WINDOW{268, 40};

// Empty when the rectangle will do.
std::string_view ObjectionTo(Rect outer) {
    if (Intersection(outer, WindowArea()) != outer)
        return "Area is not contained within the window area of the screen.";
    const bool narrow = outer.Width() < SMALLEST_WINDOW.width, low = outer.Height() < SMALLEST_WINDOW.height;
    if (narrow && low)
        return "Area is too small to be a window.";
    if (narrow)
        return "Area is not wide enough to be a window.";
    return low ? "Area is not tall enough to be a window." : "";
}

void RepaintUncovered(Rect now, Rect before) {
    const auto hint = HideHelpHint();
    RedrawScreenRect(now);
    for (const Rect piece : VisiblePieces(before, {&now, 1}))
        RedrawScreenRect(piece);
}

// The corner itself, and the one opposite.
std::pair<Point, Point> DiagonalFrom(Corner corner, Rect rect) {
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    return {{left ? rect.x0 : rect.x1, top ? rect.y0 : rect.y1}, {left ? rect.x1 : rect.x0, top ? rect.y1 : rect.y0}};
}

std::optional<Rect> AskNewSize(Rect outer, Corner corner) {
    PointerMoveTo(DiagonalFrom(corner, outer).first);
    for (std::optional<Rect> box = outer;;) {
        const auto range = UsePointerRange(WindowArea());
        box = DefineBox(DiagonalFrom(corner, *box).second, "RESIZE WINDOW", "new window size");
        if (!box || WindowRectCheck(*box))
            return box;
    }
}

std::optional<Rect> AskNewPlace(Rect outer) {
    const auto shown = DialogShow();
    DialogSetText("Move box to desired location of window. Press ENTER or left button to choose the location.");
    if (MoveBox(outer, WindowArea(), RightButton::Ignored) == EV_ABORT)
        return std::nullopt;
    return outer;
}

}  // namespace

bool WindowSlotFree() {
    if (WindowTable().size() < MAX_WINDOWS)
        return true;
    ShowMessageWaitKey("Maximum number of windows have been made already.", Beep::Yes);
    return false;
}

bool WindowRectCheck(Rect outer) {
    const std::string_view objection = ObjectionTo(outer);
    if (!objection.empty())
        ShowMessageWaitKey(objection, Beep::Yes);
    return objection.empty();
}

EditWindow* CreateWindow(Rect outer, std::optional<int> code, FirstView view) {
    if (!WindowSlotFree() || outer.Empty() || !ObjectionTo(outer).empty())
        return nullptr;
    auto record = NewEditWindow(outer);
    if (!record) {
        ShowMessageWaitKey("Not enough memory to create a window.", Beep::Yes);
        return nullptr;
    }
    if (!EditCharForNewWindow(code, *record))
        return nullptr;
    EditWindow& window = AddWindowToTable(std::move(record));

    if (view == FirstView::Fitted) {
        FitWindowToRange(window, Redraw::No, window.zoom);
        RedrawScreenArea(window);
    } else {
        CentreWindow(window, Redraw::No);
        DrawEmptyWindow(window);
    }
    MakeWindowCurrent(window);
    MarkLayoutChanged();
    return &window;
}

bool CloseWindow(EditWindow& window) {
    if (window.buffer && !ReleaseEditBuffer(window))
        return false;
    const Rect outer = window.outer;
    RemoveWindowFromTable(window);
    RedrawScreenRect(outer);
    if (!CurrentWindow() && WindowExists())
        MakeWindowCurrent(*WindowStack().front());
    MarkLayoutChanged();
    return true;
}

void WindowToFront(EditWindow& window) {
    const bool wasObscured = !window.obscuring.empty();
    AreaToFront(window);
    if (wasObscured)
        RedrawScreenArea(window);
    MakeWindowCurrent(window);
    MarkLayoutChanged();
}

void WindowToBack(EditWindow& window) {
    AreaToBack(window);
    MakeWindowCurrent(*WindowStack().front());
    RedrawScreenRect(window.outer);
    MarkLayoutChanged();
}

bool WindowMove(EditWindow& window) {
    const Rect before = window.outer;
    const auto outer = AskNewPlace(before);
    if (!outer)
        return false;
    SetWindowGeometry(*outer, window);
    RebuildObscuringLists();
    RepaintUncovered(*outer, before);
    MarkLayoutChanged();
    return true;
}

bool WindowResize(EditWindow& window, Corner corner) {
    const Rect before = window.outer;
    const auto outer = AskNewSize(before, corner);
    if (!outer)
        return false;
    SetWindowGeometry(*outer, window);
    RebuildObscuringLists();
    SetWindowRange(window.shown, window, Redraw::No);
    RepaintUncovered(*outer, before);
    MarkLayoutChanged();
    return true;
}
