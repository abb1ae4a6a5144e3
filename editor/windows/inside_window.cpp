// The bitmap area of a window: drawing by hand, and the keys that change the view.

#include <algorithm>
#include <cstdlib>

#include "editor/drawing/edit_ops.h"
#include "editor/shell/command_reader.h"
#include "editor/windows/clipping.h"
#include "editor/windows/frame.h"
#include "editor/windows/frame_parts.h"
#include "editor/windows/mapping.h"
#include "editor/windows/part_handlers.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/tracking.h"
#include "editor/windows/view.h"
#include "editor/windows/window_commands.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"
#include "platform/clock.h"

namespace {

enum class Paint { Nothing, Draw, Erase };

// The handler's state for one stay in the bitmap area. The latch is set by keys and lasts until a
// key changes it; the stroke is renewed at each step and decides whether the next line joins on to
// the previous pixel.
struct Inside {
    EditWindow& window;
    Point pixel;                    // under the pointer
    Paint latch = Paint::Nothing;   // paints without a button
    Paint stroke = Paint::Nothing;  // what has been painted up to `pixel`, and goes on from there
    // What the hint and the pointer were set up for.
    Zoom zoom{};
    bool brushOn = false;
};

// Below zoom 1 several bitmap pixels share a screen pixel, so the pointer cannot single one out.
bool CanDraw(const EditWindow& window) { return window.zoom.x >= 1 && window.zoom.y >= 1; }

void InsideHint(const EditWindow& window) {
    SetHelpHint(CanDraw(window)
                    ? "/cINSIDE WINDOW/c\n/d4[L] Draw\n[R] Erase\n\"*\"/l4Switch between brush and pencil"
                    : "/cINSIDE WINDOW/c\n/d4You cannot use the Draw and Erase options because of current pixelsize.");
}

// Notes the zoom and the brush state it used, so that the handler's loop notices a later change
// and calls this again.
void SetUpPointerAndHint(Inside& inside) {
    const EditWindow& window = inside.window;
    inside.zoom = window.zoom;
    inside.brushOn = window.brushOn;
    PointerSetStep(CellSize(window));
    PointerSetShape(window.brushOn ? BRUSH_POINTER : PENCIL_POINTER);
    InsideHint(window);
}

void BrushApply(Point pixel, const EditWindow& window, Paint paint) {
    const Size size = window.brushOn ? window.brush : Size{1, 1};
    // The halves are cut to whole pixels, so a brush 4 wide at column 10 covers 8 to 11, and one 3
    // wide covers 9 to 11.
    const Rect box = RectAt(pixel - Point{size.width / 2, size.height / 2}, size);
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x)
            EditSetPixel({x, y}, *window.buffer, paint == Paint::Draw);
}

// False for a pixel outside the view or wholly covered. PaintAlong asks this for the middle of the
// brush, not for each pixel under it.
bool CanBeSeen(Point pixel, const EditWindow& window) {
    const auto cell = BoxToScreen(RectAt(pixel, {1, 1}), window);
    return cell && !VisiblePieces(*cell, window.obscuring).empty();
}

// The host reports a fast hand at only a few places, so the brush is led along the line between them.
void PaintAlong(Point from, Point to, const EditWindow& window, Paint paint) {
    const Point way = to - from;
    // The longer side sets the number of steps, so the line has no holes. The 1 prevents a
    // division by zero when the pointer has not moved.
    const int steps = std::max({std::abs(way.x), std::abs(way.y), 1});
    const auto share = [steps](int length, int step) {
        // Rounds to the nearest pixel, and halves away from zero in both directions. For a way of
        // 5 across and 2 up, the rows are 0, 0, 1, 1, 2, 2.
        return (2 * length * step + (length < 0 ? -steps : steps)) / (2 * steps);
    };
    for (int step = 0; step <= steps; ++step)
        if (const Point pixel = from + Point{share(way.x, step), share(way.y, step)}; CanBeSeen(pixel, window))
            BrushApply(pixel, window, paint);
}

void FollowPointer(Inside& inside, Paint paint) {
    const Point from = std::exchange(inside.pixel, ScreenToPixel(PointerPosition(), inside.window));
    if (from != inside.pixel && inside.window.shown.Contains(inside.pixel))
        ShowCursorCoordinates(inside.pixel, inside.window);
    if (paint != Paint::Nothing && CanDraw(inside.window))
        PaintAlong(paint == inside.stroke ? from : inside.pixel, inside.pixel, inside.window, paint);
    inside.stroke = paint;
}

Paint PaintFor(CommandCode code, Paint latch) {
    if (latch != Paint::Nothing)
        return latch;
    return code == EV_LEFT_HELD ? Paint::Draw : code == EV_RIGHT_HELD ? Paint::Erase : Paint::Nothing;
}

void ToggleLatch(Inside& inside, Paint paint) {
    if (!CanDraw(inside.window))
        return;
    // The same key again releases the latch, and the other one switches it over.
    inside.latch = inside.latch == paint ? Paint::Nothing : paint;
    ShowToolText(inside.latch == Paint::Nothing ? "" : paint == Paint::Draw ? "DRAW" : "ERASE", inside.window);
}

void PaintOnce(const Inside& inside, Paint paint) {
    if (CanDraw(inside.window) && (inside.latch == Paint::Nothing || inside.latch == paint))
        BrushApply(inside.pixel, inside.window, paint);
    else
        ErrorBeep();
}

bool HandleViewKey(CommandCode code, EditWindow& window) {
    // A page is one less than the view, so a row or column of the old view stays in sight: with 40
    // rows shown it is 39, and half of it is 19. Bitmap rows count upwards, hence the plus for
    // page up.
    const int across = window.shown.Width() - 1, down = window.shown.Height() - 1;
    switch (code) {
    case 'V': ViewOtherWindows(window); break;
    case 'v': ViewThisWindow(window); break;
    case CtrlKey('a'): ScrollWindowPrompt(window, Position::Absolute); break;
    case CtrlKey('d'): ScrollWindowPrompt(window, Position::Relative); break;
    case '7': CentreWindow(window, Redraw::Yes); break;
    case KEY_HOME: FitWindowToRange(window, Redraw::Yes, window.zoom); break;
    case KEY_CTRL_HOME: ShowWholeRange(window, Redraw::Yes); break;
    case KEY_PAGE_UP: PanWindow(window, {0, down}); break;
    case KEY_PAGE_DOWN: PanWindow(window, {0, -down}); break;
    case KEY_CTRL_LEFT: PanWindow(window, {-across, 0}); break;
    case KEY_CTRL_RIGHT: PanWindow(window, {across, 0}); break;
    case KEY_SCROLL_UP: PanWindow(window, {0, down / 2}); break;
    case KEY_SCROLL_DOWN: PanWindow(window, {0, -down / 2}); break;
    case KEY_SCROLL_LEFT: PanWindow(window, {-across / 2, 0}); break;
    case KEY_SCROLL_RIGHT: PanWindow(window, {across / 2, 0}); break;
    default: return false;
    }
    return true;
}

void HandleInsideEvent(Inside& inside, CommandCode code) {
    EditWindow& window = inside.window;
    if (WindowPixelKeys(code, window, inside.pixel) || HandleViewKey(code, window))
        return;
    switch (code) {
    case '*': window.brushOn = !window.brushOn; break;
    case '+':
    case '=': ToggleLatch(inside, Paint::Draw); break;
    case '-': ToggleLatch(inside, Paint::Erase); break;
    case KEY_INSERT: PaintOnce(inside, Paint::Draw); break;
    case KEY_DELETE: PaintOnce(inside, Paint::Erase); break;
    // Painting comes from the held events, by way of PaintFor, so a click only has to beep where
    // drawing is impossible.
    case EV_LEFT:
    case EV_RIGHT:
        if (!CanDraw(window))
            ErrorBeep();
        break;
    default: Refuse(code);
    }
}

// A drag that strays out of the part goes on when it comes back. False when it ended outside.
bool FollowStrayDrag(Inside& inside, const WindowPart& part) {
    // Carries the line on to where the pointer went out. Outside, PaintAlong skips what cannot be
    // seen, but inside.pixel keeps up with the pointer, so the stroke comes back in where the
    // pointer does.
    FollowPointer(inside, inside.stroke);
    while (PointerLeftDown() || PointerRightDown()) {
        WaitForInput();
        FollowPointer(inside, inside.stroke);
        if (part.Holds(PointerPosition()))
            return true;
    }
    PointerDiscardReleases();
    return false;
}

// A plain move arrives within a tick. If reading took longer a command has run, and the pointer has been elsewhere.
CommandCode ReadInsideCommand(Inside& inside) {
    const int64_t before = ReadClockTicks();
    const CommandCode code = GetCommand().code;
    // Without this the next stroke could be joined by a line to the place where the pointer was
    // before the command.
    if (!IsIdle(code) || (code == EV_NONE && ReadClockTicks() > before + 2))
        inside.stroke = Paint::Nothing;
    return code;
}

void EnterInside(Inside& inside, const WindowPart& part) {
    SetUpPointerAndHint(inside);
    // Without a mouse the pointer is put in the middle of its cell, unless something else lies
    // over that spot.
    if (const auto centre = PixelToCellCentre(inside.pixel, inside.window); !MouseInUse() && part.Holds(*centre))
        PointerMoveTo(*centre);
    ShowCursorCoordinates(inside.pixel, inside.window);
}

}  // namespace

void InsideWindowHandler(EditWindow& window) {
    const WindowPart part(window, window.area);
    PointerWaitRelease();
    if (!part.Continues(EV_NONE))
        return;
    Inside inside{window, ScreenToPixel(PointerPosition(), window)};
    EnterInside(inside, part);
    do {
        const CommandCode code = ReadInsideCommand(inside);
        // The window must be known to be open before FollowStrayDrag reads it. Any code that is
        // not idle ends the stay once the part no longer continues.
        if (!part.Continues(code) && !(WindowIsOpen(&window) && IsIdle(code) && FollowStrayDrag(inside, part)))
            break;
        if (!IsIdle(code)) {
            // Brings inside.pixel up to date without painting, so that the key acts on the pixel
            // now under the pointer.
            FollowPointer(inside, Paint::Nothing);
            HandleInsideEvent(inside, code);
        }
        if (inside.zoom != window.zoom || inside.brushOn != window.brushOn)
            SetUpPointerAndHint(inside);
        FollowPointer(inside, PaintFor(code, inside.latch));
    } while (part.Continues(EV_NONE));
    if (WindowIsOpen(&window)) {
        ShowToolText("", window);
        ShowToolText2("", window);
    }
}
