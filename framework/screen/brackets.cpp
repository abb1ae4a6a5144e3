/*
 * Keeps the pointer and the help box out of the way while the screen is drawn on. Brackets nest
 * through a depth count, and just the outermost pair acts.
 */
#include "framework/screen/brackets.h"

#include "framework/dialogs/help_hint.h"
#include "framework/input/pointer.h"

namespace {

struct Brackets {
    int depth = 0;
} brackets;

}  // namespace

void BeginDraw(Rect area) {
    // The area of a nested bracket is not passed on, so the outermost one has to cover it.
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

// Sets the depth to 0 without showing the pointer.
void ResetDrawBrackets() { brackets = {}; }

void FillRectSafe(Rect rect, int code) {
    const DrawBracket bracket(rect);
    FillRect(rect, code);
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
