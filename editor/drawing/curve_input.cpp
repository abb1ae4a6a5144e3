/*
 * Turns pointer movements, clicks and keys into the pixel list of a circle or an ellipse.
 * DragShape is the common loop: it redraws the preview while the pointer moves and returns the
 * first other event, which its caller takes as a choice, a step back or an abort. The character
 * itself is not changed here; the finished pixels go back to the caller, and an abort gives none.
 */
#include "editor/drawing/curve_input.h"

#include "editor/drawing/curves.h"
#include "editor/drawing/polyline_input.h"
#include "editor/drawing/shape_preview.h"
#include "editor/windows/mapping.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/tracking.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/prompts.h"
#include "framework/input/pointer.h"

namespace {

constexpr int PREVIEW_CHORDS = 8;

using ShapeThrough = std::function<std::vector<Point>(Point)>;

// Lets a shape follow the pointer from that pixel on, until something other than a movement happens.
Tracked DragShape(Point pixel, const ShapeThrough& shapeThrough, ShapePreview& preview, EditWindow& window) {
    // Shown before any event arrives, so the preview is there even if the pointer never moves.
    preview.Show(shapeThrough(pixel));
    for (;;) {
        const Tracked tracked = TrackCursor(pixel, window);
        if (tracked.code != TRACK_INSIDE && tracked.code != TRACK_OUTSIDE)
            return tracked;
        // The exchange stores the new pixel and compares it with the old one, so the shape is
        // worked out again only when the pointer has reached another pixel. Outside the window the
        // last pixel and its preview stay.
        if (tracked.code == TRACK_INSIDE && std::exchange(pixel, tracked.pixel) != tracked.pixel)
            preview.Show(shapeThrough(pixel));
    }
}

// For an axis whose first end is known. None on Esc.
std::optional<EllipseAxis> PickEllipseAxis(Point first, EditWindow& window) {
    SetHelpHint("/cELLIPSE Step 2/c/d4\n[L]/l5Choose the second endpoint of the ellipse's major axis");
    ShapePreview preview(window);
    // Captures `first` by reference, because Backspace below changes it and the line must then
    // start from the new endpoint.
    const auto lineTo = [&first](Point pixel) { return LinePixels(first, pixel); };
    for (Tracked tracked{TRACK_INSIDE, first, {}};;) {
        tracked = DragShape(tracked.pixel, lineTo, preview, window);
        switch (tracked.code) {
        case EV_ABORT: return std::nullopt;
        case EV_LEFT: return EllipseAxis{first, tracked.pixel};
        case KEY_BACKSPACE:
            // The pixel that came with the key becomes the first endpoint. The next drag starts
            // there too, with no line to show, since LinePixels gives nothing for equal ends.
            first = tracked.pixel;
            MovePointerToPixel(first, window);
            break;
        }
    }
}

// Ends with EV_LEFT, EV_ABORT or Backspace.
Tracked PickEllipseSide(EllipseAxis axis, EditWindow& window) {
    SetHelpHint("/cELLIPSE Step 3/c/d4\n[L]/l6Choose size of ellipse's minor axis/l0[BS]/l6Back up one step");
    ShapePreview preview(window);
    // The sketch has 8 chords, while the ellipse that EllipseInput returns gets the automatic
    // number.
    const auto sketch = [axis](Point side) { return EllipsePixels(axis, side, PREVIEW_CHORDS); };
    // Starts at an end of the axis, where the distance from it is 0 and the sketch is flat. The
    // beep stands in the loop's step, so it sounds only after an event that is none of the three.
    for (Tracked tracked{TRACK_INSIDE, axis.second, {}};; ErrorBeep()) {
        tracked = DragShape(tracked.pixel, sketch, preview, window);
        if (tracked.code == EV_LEFT || tracked.code == EV_ABORT || tracked.code == KEY_BACKSPACE)
            return tracked;
    }
}

}  // namespace

std::optional<std::vector<Point>> CircleInput(EditWindow& window) {
    const auto hint = ScopedHelpHint(
        "/cCIRCLE  Step 1/c\n/d4[L]/l5Choose center of circle/l5\n[R]/l5Choose center of circle and set distance "
        "pixel");
    Tracked tracked = PickPixel("", window);
    Point centre = tracked.pixel;
    if (tracked.code == EV_ABORT)
        return std::nullopt;

    const auto shape = UsePointerShape(RUBBER_BAND_POINTER);
    SetHelpHint(
        "/cCIRCLE  Step 2/c\n/d4[L]/l5Draw chosen circle/l0\n[R]/l5Choose a new center/l0\n\"r\"/l5Enter radius "
        "directly");
    ShapePreview preview(window);
    // Holds the centre by reference, so that a right click moves the circle without a new lambda.
    const auto circleThrough = [&centre](Point pixel) { return CirclePixels(centre, PixelDistance(centre, pixel)); };
    for (;;) {
        tracked = DragShape(tracked.pixel, circleThrough, preview, window);
        switch (tracked.code) {
        case EV_ABORT: return std::nullopt;
        case EV_LEFT: return circleThrough(tracked.pixel);
        case EV_RIGHT: centre = tracked.pixel; break;
        case 'r':
            // The sign of a typed radius is dropped: -12 draws the same circle as 12. An answer
            // that is neither entered nor aborted goes back to dragging from the same pixel.
            if (const auto radius = PromptNumber("\n/cEnter radius/c", NumberKind::Signed); radius.Entered())
                return CirclePixels(centre, std::abs(radius.value));
            else if (radius.Aborted())
                return std::nullopt;
            break;
        default: ErrorBeep();
        }
    }
}

std::optional<std::vector<Point>> EllipseInput(EditWindow& window) {
    const auto shape = UsePointerShape(PICK_POINTER);
    const auto hint =
        ScopedHelpHint("/cELLIPSE Step 1/c/d4\n[L]/l5Choose the first endpoint of the ellipse's major axis");
    const Tracked first = PickPixel("", window);
    if (first.code == EV_ABORT)
        return std::nullopt;
    // Backspace in step 3 comes round to here and picks the second endpoint again. It passes
    // axis->first rather than first.pixel, because step 2 may have moved the first endpoint.
    for (auto axis = PickEllipseAxis(first.pixel, window); axis; axis = PickEllipseAxis(axis->first, window)) {
        const Tracked side = PickEllipseSide(*axis, window);
        if (side.code == EV_LEFT)
            return EllipsePixels(*axis, side.pixel);
        if (side.code == EV_ABORT)
            break;
    }
    return std::nullopt;
}
