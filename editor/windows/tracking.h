// Following the pointer over a window's pixels, and picking one.
#pragma once

#include <string_view>

#include "editor/windows/edit_window.h"
#include "framework/dialogs/menus.h"
#include "framework/input/events.h"

constexpr CommandCode TRACK_OUTSIDE = 0x82EB;
constexpr CommandCode TRACK_INSIDE = 0x82EC;

// Enter stands for the left button and Insert for the right one.
constexpr CommandCode AsButton(CommandCode code) {
    return code == KEY_ENTER ? EV_LEFT : code == KEY_INSERT ? EV_RIGHT : code;
}
constexpr bool IsIdle(CommandCode code) { return code == EV_NONE || code == EV_LEFT_HELD || code == EV_RIGHT_HELD; }

struct Tracked {
    // EV_LEFT or EV_RIGHT for a valid pick. TRACK_INSIDE or TRACK_OUTSIDE when there is nothing to do but follow the
    // pointer, so that a tool brings its preview up to date and calls again. Otherwise a key or EV_ABORT.
    CommandCode code;
    Point pixel;        // under the pointer, or picked
    MenuChoice choice;  // from the bar, if one was made

    bool PointsAtPixel() const { return code == TRACK_INSIDE || code == EV_LEFT || code == EV_RIGHT; }
};

// Reads one event. `pixel` is the one that the coordinate field shows so far.
Tracked TrackCursor(Point pixel, EditWindow& window, MenuBar* bar = nullptr);

enum class RightPick { SetsOrigin, Returned };

// The code is EV_LEFT, EV_ABORT, an allowed key, or EV_RIGHT where that is returned. An empty hint leaves the present
// one.
Tracked PickPixel(std::string_view hint, EditWindow& window, RightPick right = RightPick::SetsOrigin,
                  std::string_view allowedKeys = "");

// Tells the user when it gives false.
bool CheckPixelInside(Point pixel, const EditWindow& window);

// The keys that move the pointer or work the coordinate field wherever pixels are pointed at. True when the code was
// one.
bool WindowPixelKeys(CommandCode code, EditWindow& window, Point pixel);
