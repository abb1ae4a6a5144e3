// The left and bottom margins of a window. They scroll by the distance between the bar's start and the pointer.

#include "editor/windows/frame_parts.h"
#include "editor/windows/mapping.h"
#include "editor/windows/part_handlers.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/view.h"
#include "framework/dialogs/help_hint.h"
#include "framework/input/pointer.h"
#include "framework/screen/display.h"

namespace {

struct ScrollBar {
    bool horizontal;
    Rect rect;
    std::string_view hint;
    const PointerShape &shape, &leftHeldShape, &rightHeldShape;
};

// How far into `length` pixels a place lies that is `offset` along a bar.
int ProportionalPosition(int length, int offset, int barLength) { return length * offset / barLength; }

void HorizontalJump(EditWindow& window, int x) {
    const Rect range = window.buffer->range;
    if (window.shown.x0 <= range.x0 && window.shown.x1 >= range.x1)
        return;
    Point centre = Clamped(window.shown.Centre(), range);
    centre.x = range.x0 + ProportionalPosition(range.Width(), x - window.area.x0, window.area.Width());
    SetWindowZoom(centre, window.zoom, window, Redraw::Yes);
}

void VerticalJump(EditWindow& window, int y) {
    const Rect range = window.buffer->range;
    if (window.shown.y0 <= range.y0 && window.shown.y1 >= range.y1)
        return;
    Point centre = Clamped(window.shown.Centre(), range);
    centre.y = range.y1 - ProportionalPosition(range.Height(), y - window.area.y0, window.area.Height());
    SetWindowZoom(centre, window.zoom, window, Redraw::Yes);
}

void Jump(const ScrollBar& bar, EditWindow& window, Point at) {
    if (bar.horizontal)
        HorizontalJump(window, at.x);
    else
        VerticalJump(window, at.y);
}

// The left button moves the view to the left or up, the right one the other way.
void Scroll(const ScrollBar& bar, EditWindow& window, Button button, Point at) {
    const Point distance = ScreenToPixel(at, window) - Point{window.shown.x0, window.shown.y1};
    const Point forward = bar.horizontal ? Point{distance.x, 0} : Point{0, distance.y};
    PanWindow(window, button == Button::Right ? forward : Point{} - forward);
}

// Scrolls when the button is let go, or jumps when the other one joins it on the bar.
void DragScroll(const ScrollBar& bar, EditWindow& window, Button button) {
    const bool left = button == Button::Left;
    const auto shape = UsePointerShape(left ? bar.leftHeldShape : bar.rightHeldShape);
    const Rect across{bar.rect.x0, bar.rect.x1, 0, ScreenHeight() - 1},
        down{0, ScreenWidth() - 1, bar.rect.y0, bar.rect.y1};
    const auto range = UsePointerRange(bar.horizontal ? across : down);
    while (left ? PointerLeftDown() : PointerRightDown()) {
        if (PointerLeftDown() && PointerRightDown() && bar.rect.Contains(PointerPosition())) {
            PointerSetShape(JUMP_POINTER);
            PointerWaitRelease();
            if (bar.rect.Contains(PointerPosition()))
                Jump(bar, window, PointerPosition());
            return;
        }
        WaitForInput();
    }
    Scroll(bar, window, button, PointerPosition());
    PointerWaitRelease();
}

void RunScrollBar(const ScrollBar& bar, EditWindow& window) {
    const WindowPart part(window, bar.rect);
    PointerWaitRelease();
    const auto shape = UsePointerShape(bar.shape);
    const auto step = UsePointerStep({1, 1});
    SetHelpHint(bar.hint);
    while (part.Continues(EV_NONE)) {
        const Size cell = CellSize(window);
        PointerSetStep(bar.horizontal ? Size{cell.width, 1} : Size{1, cell.height});
        const auto [code, at] = ReadPartEvent();
        if (!part.Continues(code))
            return;
        switch (code) {
        case KEY_ENTER: Scroll(bar, window, Button::Left, at); break;
        case KEY_INSERT: Scroll(bar, window, Button::Right, at); break;
        case 'j': Jump(bar, window, at); break;
        case EV_LEFT_HELD: DragScroll(bar, window, Button::Left); break;
        case EV_RIGHT_HELD: DragScroll(bar, window, Button::Right); break;
        default: Refuse(code);
        }
    }
}

}  // namespace

void HscrollHandler(EditWindow& window) {
    RunScrollBar(
        {.horizontal = true,
         .rect = {window.area.x0, window.area.x1, window.area.y1 + 1, window.outer.y1},
         .hint =
             "/cHORIZONTAL SCROLL/c\n/d4[L]/l5Scroll Window Left/l0\n[R]/l5Scroll Window Right/l0\n[LR] or \"j\"  Jump",
         .shape = HSCROLL_POINTER,
         .leftHeldShape = SCROLL_LEFT_POINTER,
         .rightHeldShape = SCROLL_RIGHT_POINTER},
        window);
}

void VscrollHandler(EditWindow& window) {
    RunScrollBar(
        {.horizontal = false,
         .rect = {window.outer.x0, window.area.x0 - 1, window.area.y0, window.area.y1},
         .hint = "/cVERTICAL SCROLL/c\n/d4[L]/l5Scroll Window Up/l0\n[R]/l5Scroll Window Down/l0\n[LR] or \"j\"  Jump",
         .shape = VSCROLL_POINTER,
         .leftHeldShape = SCROLL_UP_POINTER,
         .rightHeldShape = SCROLL_DOWN_POINTER},
        window);
}
