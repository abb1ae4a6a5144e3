/*
 * Sends control to the handler for the part of the screen under the pointer. The frontmost window
 * there is split into seven regions, and a point outside all windows goes to OutsideHandler. The
 * position is read once per call, so window and region are judged from the same point.
 */
#include "editor/shell/main_loop.h"

#include "editor/windows/part_handlers.h"
#include "framework/input/pointer.h"

namespace {

enum Region {
    REGION_TOP,
    REGION_LEFT,
    REGION_RIGHT,
    REGION_BOTTOM,
    REGION_INSIDE,
    REGION_BOTTOM_LEFT,
    REGION_BOTTOM_RIGHT,
};

// Expects a point within the window's outer rectangle. The top is tested first, so the upper
// corners belong to the top bar, while the lower ones are regions of their own. With an area of
// columns 13 to 353 and rows 29 to 328, (10, 20) is the top and (10, 330) the bottom left corner.
Region WindowHitTest(Point at, const EditWindow& window) {
    const bool below = at.y > window.area.y1;
    if (at.y < window.area.y0)
        return REGION_TOP;
    if (at.x < window.area.x0)
        return below ? REGION_BOTTOM_LEFT : REGION_LEFT;
    if (at.x > window.area.x1)
        return below ? REGION_BOTTOM_RIGHT : REGION_RIGHT;
    return below ? REGION_BOTTOM : REGION_INSIDE;
}

}  // namespace

void HandleRegionUnderPointer() {
    const Point pointer = PointerPosition();
    EditWindow* window = WindowAt(pointer);
    if (!window)
        return OutsideHandler();
    switch (WindowHitTest(pointer, *window)) {
    case REGION_TOP: return TopBarHandler(*window);
    case REGION_LEFT: return VscrollHandler(*window);
    case REGION_RIGHT: return ZoomBarHandler(*window);
    case REGION_BOTTOM: return HscrollHandler(*window);
    case REGION_INSIDE: return InsideWindowHandler(*window);
    case REGION_BOTTOM_LEFT: return CornerHandler(*window, Corner::BottomLeft);
    case REGION_BOTTOM_RIGHT: return CornerHandler(*window, Corner::BottomRight);
    }
}
