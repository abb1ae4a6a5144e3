// The right margin of a window. Its middle tick is neutral; each one above zooms in by one more step, each below out.

#include <algorithm>
#include <cstdlib>

#include "editor/windows/clipping.h"
#include "editor/windows/frame.h"
#include "editor/windows/frame_parts.h"
#include "editor/windows/mapping.h"
#include "editor/windows/part_handlers.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/render.h"
#include "editor/windows/tracking.h"
#include "editor/windows/view.h"
#include "framework/dialogs/help_hint.h"
#include "framework/input/pointer.h"
#include "framework/screen/draw.h"

namespace {

constexpr int TICKS = 9, NEUTRAL_TICK = 4;

struct ZoomBar {
    EditWindow& window;
    Rect rect;
    bool visible;  // a bar that is partly covered has no scale, and zooms by single steps
    int tickStep;
    Zoom axes{1, 1};  // 1 for an axis that is zoomed
};

// Without a chosen pixel the view keeps its centre.
void ZoomBarStep(const ZoomBar& bar, int tick, std::optional<Point> chosen = std::nullopt) {
    const Point centre = chosen.value_or(MiddlePixel(bar.window.shown));
    const int count = std::abs(tick - NEUTRAL_TICK);
    const Zoom steps{count * bar.axes.x, count * bar.axes.y};
    if (tick < NEUTRAL_TICK)
        ZoomIn(bar.window, centre, steps);
    else if (tick > NEUTRAL_TICK)
        ZoomOut(bar.window, centre, steps);
    else if (chosen)
        SetWindowZoom(centre, bar.window.zoom, bar.window, Redraw::Yes);
    else
        RedrawWindow(bar.window);
}

void ZoomOnChosenPixel(const ZoomBar& bar, int tick) {
    const auto step = UsePointerStep(CellSize(bar.window));
    const Tracked picked = PickPixel(
        "1./l4Point at bit to zoom on./l0\n/d42./l4Click left button or press ENTER to do the zoom./l0", bar.window);
    if (picked.code == EV_LEFT)
        ZoomBarStep(bar, tick, picked.pixel);
}

void ChooseAxes(ZoomBar& bar, Zoom axes, const PointerShape& shape) {
    bar.axes = axes;
    PointerSetShape(shape);
}

void HandleZoomEvent(ZoomBar& bar, PointedEvent event) {
    const int tick = (event.position.y - bar.rect.y0) / bar.tickStep;
    switch (AsButton(event.code)) {
    case EV_LEFT: return ZoomBarStep(bar, bar.visible ? tick : NEUTRAL_TICK - 1);
    case EV_RIGHT: return bar.visible ? ZoomOnChosenPixel(bar, tick) : ZoomBarStep(bar, NEUTRAL_TICK + 1);
    case 'b': return ChooseAxes(bar, {1, 1}, ZOOM_BOTH_POINTER);
    case 'h': return ChooseAxes(bar, {1, 0}, ZOOM_ACROSS_POINTER);
    case 'v': return ChooseAxes(bar, {0, 1}, ZOOM_DOWN_POINTER);
    case EV_ABORT: return;
    default: return Refuse(event.code);
    }
}

// A command may have repainted the bar meanwhile, so inverting the ticks again would not be sure to remove them.
void EraseTicks(const ZoomBar& bar) {
    DrawActiveBars(bar.window, &bar.window == CurrentWindow() ? FILL_INK : FILL_BACKGROUND, bar.rect);
}

}  // namespace

void ZoomBarHandler(EditWindow& window) {
    const Rect rect{window.area.x1 + 1, window.outer.x1, window.area.y0, window.area.y1};
    const WindowPart part(window, rect);
    PointerWaitRelease();
    if (!part.Continues(EV_NONE))
        return;
    const bool visible = IsUnobscured(rect, window.obscuring);
    ZoomBar bar{window, rect, visible, std::max((rect.y1 - rect.y0) / TICKS, 1)};
    const auto shape = UsePointerShape(ZOOM_BOTH_POINTER);
    const auto step = UsePointerStep({1, visible ? bar.tickStep : CellSize(window).height});
    SetHelpHint(
        Format("/cZOOM BAR/c\n/d4[L]/l4%s/l0\n[R]/l4%s/l0\n\"h\"/l4Horizontal only/l0\n\"v\"/l4Vertical "
               "only/l0\n\"b\"/l4Both directions (default mode)/l0",
               visible ? "Zoom on center pixel" : "Zoom in", visible ? "Zoom on a chosen pixel" : "Zoom out"));
    if (visible)
        DrawZoomBarTicks(window, TICKS);
    do {
        const PointedEvent event = ReadPartEvent();
        if (!part.Continues(event.code))
            break;
        HandleZoomEvent(bar, event);
    } while (part.Continues(EV_NONE));
    if (WindowIsOpen(&window))
        EraseTicks(bar);
}
