#include "editor/windows/tracking.h"

#include "editor/windows/frame.h"
#include "editor/windows/mapping.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/window_commands.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"

namespace {

void SetRelativeOrigin(Point origin, bool distanceMode, EditWindow& window, Point pixel) {
    window.origin = origin;
    window.distanceMode = distanceMode;
    ShowCursorCoordinates(pixel, window);
}

void JumpByQuarter(Point direction, const EditWindow& window) {
    PointerMoveTo(PointerPosition() +
                  Point{direction.x * (window.area.Width() / 4), direction.y * (window.area.Height() / 4)});
}

bool IsAmong(CommandCode code, std::string_view keys) {
    return code <= UINT8_MAX && keys.find(static_cast<char>(code)) != std::string_view::npos;
}

}  // namespace

bool WindowPixelKeys(CommandCode code, EditWindow& window, Point pixel) {
    switch (code) {
    case 'd':
    case 'M': SetRelativeOrigin(pixel, code == 'M', window, pixel); break;
    case 'a': SetRelativeOrigin({}, window.distanceMode, window, pixel); break;
    case '6':
    case KEY_LEFT_SHIFT_RIGHT:
    case KEY_RIGHT_SHIFT_RIGHT: JumpByQuarter({1, 0}, window); break;
    case '4':
    case KEY_LEFT_SHIFT_LEFT:
    case KEY_RIGHT_SHIFT_LEFT: JumpByQuarter({-1, 0}, window); break;
    case '8':
    case KEY_LEFT_SHIFT_UP:
    case KEY_RIGHT_SHIFT_UP: JumpByQuarter({0, -1}, window); break;
    case '2':
    case KEY_LEFT_SHIFT_DOWN:
    case KEY_RIGHT_SHIFT_DOWN: JumpByQuarter({0, 1}, window); break;
    case 'A': MoveCursorPrompt(pixel, window, Position::Absolute); break;
    case 'D': MoveCursorPrompt(pixel, window, Position::Relative); break;
    case '#': ToggleCodeDisplay(); break;
    case AltKey('a'): DrawCoordinateField(pixel.x, pixel.y, window, 'A'); break;
    case AltKey('d'): DrawCoordinateField(window.origin.x, window.origin.y, window, 'D'); break;
    default: return false;
    }
    return true;
}

bool CheckPixelInside(Point pixel, const EditWindow& window) {
    const bool shown = window.shown.Contains(pixel);
    if (shown && window.buffer->range.Contains(pixel))
        return true;
    ShowMessage("You must specify a pixel that is inside the %s.  Try again.", shown ? "bitmap" : "window");
    return false;
}

Tracked TrackCursor(Point pixel, EditWindow& window, MenuBar* bar) {
    CommandCode code = NextEvent();
    Point at = PointerPosition();
    const auto whereabouts = [&] { return window.area.Contains(at) ? TRACK_INSIDE : TRACK_OUTSIDE; };
    if (const auto choice = bar ? MenuBarEvent(*bar, code, at) : std::nullopt)
        return {whereabouts(), pixel, *choice};

    if (WindowPixelKeys(code, window, ScreenToPixel(at, window))) {
        code = EV_NONE;
        at = PointerPosition();
    } else if (code == KEY_HELP_TOGGLE) {
        ToggleHelp();
        code = EV_NONE;
    }
    const Point under = ScreenToPixel(at, window);
    if (window.area.Contains(at) && std::exchange(pixel, under) != under)
        ShowCursorCoordinates(under, window);

    code = AsButton(code);
    if (code == EV_LEFT || code == EV_RIGHT)
        return {CheckPixelInside(under, window) ? code : whereabouts(), under, {}};
    return {IsIdle(code) ? whereabouts() : code, pixel, {}};
}

Tracked PickPixel(std::string_view hint, EditWindow& window, RightPick right, std::string_view allowedKeys) {
    const auto shape = UsePointerShape(PICK_POINTER);
    const auto oldHint = hint.empty() ? ScopeGuard(nullptr) : ScopedHelpHint(hint);
    Tracked tracked{TRACK_INSIDE, ScreenToPixel(PointerPosition(), window), {}};
    for (;;) {
        tracked = TrackCursor(tracked.pixel, window);
        if (tracked.code == EV_RIGHT && right == RightPick::SetsOrigin) {
            SetRelativeOrigin(tracked.pixel, window.distanceMode, window, tracked.pixel);
            tracked.code = EV_LEFT;
        }
        if (tracked.code == EV_LEFT || tracked.code == EV_RIGHT || tracked.code == EV_ABORT ||
            IsAmong(tracked.code, allowedKeys))
            return tracked;
        if (tracked.code != TRACK_INSIDE && tracked.code != TRACK_OUTSIDE)
            ErrorBeep();
    }
}
