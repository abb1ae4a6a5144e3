// What the handlers of a window's parts have in common.
#pragma once

#include "editor/windows/edit_window.h"
#include "framework/input/events.h"

// One part of one window. A command may close, move or cover the window, so a handler asks Continues after each one,
// before it touches the window again.
class WindowPart {
public:
    WindowPart(const EditWindow& window, Rect rect) : window_(&window), outer_(window.outer), rect_(rect) {}

    // Whether the part is to be seen at that point.
    bool Holds(Point at) const { return rect_.Contains(at) && WindowAt(at) == window_ && window_->outer == outer_; }
    // Whether the handler goes on after a command that gave this code.
    bool Continues(CommandCode code) const;

private:
    const EditWindow* window_;
    Rect outer_, rect_;
};

// The command reader of the scroll bars, the zoom bar and the corners. Unlike GetCommand it has no help, and both
// buttons together do not cancel.
PointedEvent ReadPartEvent();
// For a code that a handler has no use for: beeps if it is a key or a click.
void Refuse(CommandCode code);
