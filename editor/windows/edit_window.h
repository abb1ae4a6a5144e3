// The windows, at most five, and the order in which they lie on each other.
#pragma once

#include <optional>
#include <vector>

#include "editor/characters/edit_buffer.h"
#include "framework/system/records.h"
#include "platform/geometry.h"

constexpr int MAX_WINDOWS = 5;

// From 1 up, the screen pixels of one bitmap pixel. From 0 down, a screen pixel covers 2 - zoom bitmap pixels.
struct Zoom {
    int x = 1, y = 1;

    bool operator==(const Zoom&) const = default;
};
constexpr Zoom SMALLEST_ZOOM{-6, -4};
constexpr Zoom LARGEST_ZOOM{40, 30};

constexpr bool ZoomAllowed(Zoom zoom) {
    return zoom.x >= SMALLEST_ZOOM.x && zoom.x <= LARGEST_ZOOM.x && zoom.y >= SMALLEST_ZOOM.y &&
           zoom.y <= LARGEST_ZOOM.y;
}

// The fields of the strip above the bitmap area.
struct StatusStrip {
    Rect coordinates, tool1, tool2, code, number;
    int toolChars = 0;
};

struct EditWindow {
    static constexpr RecordMagic TAG = RecordMagic::EditWindow;
    RecordMagic magic = TAG;
    Rect outer;  // on the screen, with the frame
    Rect area;   // on the screen, the bitmap alone
    Rect shown;  // the pixels in the area, in the buffer's coordinates
    Zoom zoom;
    Point origin;               // of the coordinate field; (0, 0) shows absolute coordinates
    bool distanceMode = false;  // the field shows the distance from the origin, not the offsets
    Size brush{5, 5};
    bool brushOn = false;
    bool guidelinesOn = false;
    std::vector<int> guideColumns;  // those on the screen at present
    std::vector<Rect> obscuring;    // the windows in front that overlap it, the nearest first
    EditBuffer* buffer = nullptr;
    int number = -1;  // its place in the window table
    StatusStrip strip;
};

// By number.
std::vector<EditWindow*> WindowTable();
// From the front to the back.
std::vector<EditWindow*> WindowStack();
// The frontmost window that holds a screen point; null when none does.
EditWindow* WindowAt(Point at);
// For a window that a command may have closed.
bool WindowIsOpen(const EditWindow* window);
// The one that menu commands act on; null without windows.
EditWindow* CurrentWindow();

// Whether the layout is to be saved at exit. MarkLayoutChanged sets it.
bool LayoutChanged();
void ClearLayoutChanged();

// For start-up and shut-down: no windows, and all that they share at its starting value. Nothing is saved or drawn.
void DestroyWindows();
