#include "framework/screen/brackets.h"

#include "framework/dialogs/help_hint.h"
#include "framework/input/pointer.h"

namespace {

struct Brackets {
    int depth = 0;
} brackets;

}  // namespace

void BeginDraw(Rect area) {
    if (++brackets.depth != 1)
        return;
    HelpBoxAvoidRegion(area);
    PointerHide();
}

void EndDraw() {
    if (--brackets.depth != 0)
        return;
    PointerShow();
    HelpBoxRegionDone();
}

void ResetDrawBrackets() { brackets = {}; }

void FillRectSafe(Rect rect, int code) {
    const DrawBracket bracket(rect);
    FillRect(rect, code);
}

void OutlineRectSafe(Rect rect, RasterOp op) {
    const DrawBracket bracket(OrderCorners(rect));
    OutlineRect(rect, op);
}

void DrawDottedLine(int position, int from, int to, const std::function<void(Point)>& plotPoint, int step,
                    LineDirection direction) {
    const auto pointAt = [=](int along) {
        return direction == LineDirection::Horizontal ? Point{along, position} : Point{position, along};
    };
    const DrawBracket bracket(RectBetween(pointAt(from), pointAt(to)));
    for (int along = from; along <= to; along += std::max(step, 1))
        plotPoint(pointAt(along));
}

void FillRectHidden(Rect rect, int code) {
    const HiddenPointer hidden;
    FillRect(rect, code);
}

void OutlineRectHidden(Rect rect, RasterOp op) {
    const HiddenPointer hidden;
    OutlineRect(rect, op);
}

bool ScreenSaveRestoreHidden(ByteSpan buffer, Rect rect, RasterOp op) {
    const HiddenPointer hidden;
    return ScreenSaveRestore(buffer, rect, op);
}
