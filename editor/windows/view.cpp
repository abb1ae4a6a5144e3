#include "editor/windows/view.h"

#include <algorithm>

#include "editor/windows/clipping.h"
#include "editor/windows/mapping.h"
#include "editor/windows/render.h"
#include "framework/dialogs/messages.h"

namespace {

// A pan must leave more pixels of the bitmap than this in view.
constexpr int PAN_MARGIN = 10;

// Gives a span a new length about its centre.
void CentreSpan(int& first, int& last, int length) {
    first += (last - first + 1 - length) / 2;
    last = first + length - 1;
}

// What a window shows at a zoom, with a box in its middle.
Rect ShownAround(Rect box, Zoom zoom, const EditWindow& window) {
    CentreSpan(box.x0, box.x1, VisibleExtent(zoom.x, window.area.Width()));
    CentreSpan(box.y0, box.y1, VisibleExtent(zoom.y, window.area.Height()));
    return box;
}

int ZoomSteps(int screenExtent, int pixelExtent, int min, int max) {
    if (screenExtent >= pixelExtent)
        return std::min(screenExtent / pixelExtent, max);
    return std::max(2 - (pixelExtent + screenExtent - 1) / screenExtent, min);
}

void StoreWindowView(Zoom zoom, Rect shown, EditWindow& window, Redraw redraw) {
    window.zoom = zoom;
    window.shown = shown;
    if (redraw == Redraw::Yes)
        RedrawWindow(window);
}

Point CentreOfBlank(const EditBuffer& buffer) {
    const Rect range = buffer.range;
    Point centre = MiddlePixel(range);
    if (buffer.leftBearing == 0 && buffer.rightBearing == 0)
        return centre;
    if (const int x = (buffer.leftBearing + buffer.rightBearing) / 2; range.Contains({x, centre.y}))
        centre.x = x;
    if (range.Contains({centre.x, 0}))
        centre.y = 0;
    return centre;
}

void ZoomOrRefuse(EditWindow& window, Point centre, Zoom zoom, std::string_view refusal) {
    if (ZoomAllowed(zoom))
        SetWindowZoom(centre, zoom, window, Redraw::Yes);
    else
        ShowMessageWaitKey(refusal, Beep::Yes);
}

}  // namespace

void SetWindowZoom(Point centre, Zoom zoom, EditWindow& window, Redraw redraw) {
    if (!CheckTag(window, 3410))
        return;
    if (!ZoomAllowed(zoom))
        return ReportProgramError(ZoomAllowed({zoom.x, 1}) ? 3409 : 3408);
    const Rect shown = ShownAround(RectAt(centre, {1, 1}), zoom, window);
    const Rect limits = Grown(window.buffer->range, shown.Width() / 2, shown.Height() / 2);
    StoreWindowView(zoom, ShiftRectInside(shown, limits), window, redraw);
}

void SetWindowRange(Rect range, EditWindow& window, Redraw redraw) {
    const Rect bitmap = window.buffer->range;
    range = Overlap(range, bitmap) ? Intersection(range, bitmap) : bitmap;
    const Zoom zoom{ZoomSteps(window.area.Width(), range.Width(), SMALLEST_ZOOM.x, LARGEST_ZOOM.x),
                    ZoomSteps(window.area.Height(), range.Height(), SMALLEST_ZOOM.y, LARGEST_ZOOM.y)};
    StoreWindowView(zoom, ShownAround(range, zoom, window), window, redraw);
}

void CentreWindow(EditWindow& window, Redraw redraw) {
    const EditBuffer& buffer = *window.buffer;
    SetWindowZoom(MiddlePixel(buffer.HasInk() ? buffer.ink : buffer.range), {1, 1}, window, redraw);
}

void FitWindowToRange(EditWindow& window, Redraw redraw, Zoom zoom) {
    EditBuffer& buffer = *window.buffer;
    EditRecomputeInk(buffer);
    if (buffer.HasInk())
        SetWindowRange(Grown(buffer.ink, 1, 1), window, redraw);
    else
        SetWindowZoom(MiddlePixel(buffer.range), zoom, window, redraw);
}

void ShowWholeRange(EditWindow& window, Redraw redraw) { SetWindowRange(window.buffer->range, window, redraw); }

void RecentreWindow(EditWindow& window, Redraw redraw) {
    const EditBuffer& buffer = *window.buffer;
    SetWindowZoom(buffer.HasInk() ? buffer.ink.Centre() : CentreOfBlank(buffer), window.zoom, window, redraw);
}

void RedrawViews(EditBuffer& buffer) {
    for (EditWindow* window : buffer.views)
        RecentreWindow(*window, Redraw::Yes);
}

void ZoomIn(EditWindow& window, Point centre, Zoom steps) {
    ZoomOrRefuse(window, centre, {window.zoom.x + steps.x, window.zoom.y + steps.y}, "Maximum zoom in already done");
}

void ZoomOut(EditWindow& window, Point centre, Zoom steps) {
    ZoomOrRefuse(window, centre, {window.zoom.x - steps.x, window.zoom.y - steps.y}, "Minumum zoom out already done");
}

void PanWindow(EditWindow& window, Point by) {
    if (by == Point{} || !CheckTag(window, 3400))
        return;
    const Rect shown = Shifted(window.shown, by);
    const Rect core = Grown(window.buffer->range, -PAN_MARGIN, -PAN_MARGIN);
    if (shown.x0 < core.x1 && shown.x1 > core.x0 && shown.y0 < core.y1 && shown.y1 > core.y0)
        StoreWindowView(window.zoom, shown, window, Redraw::Yes);
    else
        ErrorBeep();
}
