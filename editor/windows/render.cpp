#include "editor/windows/render.h"

#include "editor/windows/clipping.h"
#include "editor/windows/frame.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/mapping.h"
#include "editor/windows/painter.h"

namespace {

void RedrawPixels(Rect box, const EditWindow& window) {
    if (const auto onScreen = BoxToScreen(box, window))
        RedrawWindowBox(*onScreen, window);
}

// The guide columns stand a bearing away from the ink, so they move when it grows or shrinks.
void FollowGuideColumns(EditWindow& window) {
    if (!window.guidelinesOn || !window.buffer)
        return;
    const std::vector<int> before = std::exchange(window.guideColumns, GuideColumns(*window.buffer));
    if (before == window.guideColumns)
        return;
    for (const auto& columns : {before, window.guideColumns})
        for (const int x : columns)
            RedrawPixels({x, x, window.shown.y0, window.shown.y1}, window);
}

void DrawFrameAndPaper(const EditWindow& window, Rect within) {
    {
        const WindowPaint paint(within);
        FillVisible(within, FILL_BACKGROUND, window.obscuring);
    }
    DrawWindowFrame(window, within);
    if (&window == CurrentWindow())
        DrawActiveBars(window, FILL_INK, within);
}

}  // namespace

void RedrawWindow(EditWindow& window) {
    if (!CheckTag(window, 3100))
        return;
    if (window.buffer) {
        window.guideColumns = GuideColumns(*window.buffer);
        for (EditWindow* view : window.buffer->views)
            FollowGuideColumns(*view);
    }
    const DrawBracket bracket(window.outer);
    RedrawWindowBox(window.area, window);
    ShowStatusFields(window, window.outer);
}

void DrawEmptyWindow(const EditWindow& window) {
    const DrawBracket bracket(window.outer);
    DrawFrameAndPaper(window, window.outer);
}

void RedrawScreenArea(EditWindow& window) {
    DrawEmptyWindow(window);
    RedrawWindow(window);
}

void RedrawWindowBox(Rect onScreen, const EditWindow& window) {
    const std::vector<Rect> pieces = VisiblePieces(Intersection(onScreen, window.area), window.obscuring);
    if (pieces.empty())
        return;
    const WindowPaint paint(onScreen);
    for (const Rect piece : pieces)
        RenderWindowBox(piece, window);
}

void ExposeWindowPart(Rect uncovered, EditWindow& window) {
    const Rect part = Intersection(uncovered, window.outer);
    if (!CheckTag(window, 3105) || part.Empty())
        return;
    {
        const DrawBracket bracket(part);
        DrawFrameAndPaper(window, part);
        RedrawWindowBox(part, window);
    }
    ShowStatusFields(window, part);  // a field may reach beyond the part
}

void UpdateGuideColumns() {
    for (EditWindow* window : WindowTable())
        FollowGuideColumns(*window);
}

void RedrawBitmapWindows(EditBuffer& buffer) {
    for (EditWindow* window : buffer.views)
        RedrawWindow(*window);
}

void RedrawOtherViews(Rect box, const EditBuffer& buffer, const EditWindow* except) {
    if (!CheckTag(buffer, 3102))
        return;
    for (EditWindow* window : buffer.views) {
        FollowGuideColumns(*window);
        if (window != except)
            RedrawPixels(box, *window);
    }
}

void PlotWindowPixel(Point pixel, const EditWindow& window, int code) {
    if (!window.shown.Contains(pixel))
        return;
    const Rect cell = Intersection(RectAt(PixelToCell(pixel, window), LitCellSize(window)), window.area);
    const WindowPaint paint(cell);
    FillVisible(cell, code, window.obscuring);
}

void PlotPixelAllViews(Point pixel, const EditBuffer& buffer) {
    // An erased pixel may uncover a guideline, or share its screen pixel with others that are still set.
    if (!RasterGetPixel(PixelToStorage(pixel, buffer), *buffer.raster))
        return RedrawOtherViews(RectAt(pixel, {1, 1}), buffer);
    for (EditWindow* window : buffer.views) {
        FollowGuideColumns(*window);
        PlotWindowPixel(pixel, *window, FILL_INK);
    }
}
