// The pointer: the mouse, or without one a cursor drawn on the screen and moved by the arrow keys.
#pragma once

#include "platform/input.h"
#include "platform/scope_guard.h"

enum class MouseMode { Detect, None, Forced };

extern const PointerShape ARROW_POINTER;

// Once the display is open. The pointer starts hidden, as an arrow in the middle of the screen.
void PointerInit(MouseMode mode);

// They nest.
void PointerShow();
void PointerHide();

class [[nodiscard]] HiddenPointer {
public:
    HiddenPointer() { PointerHide(); }
    ~HiddenPointer() { PointerShow(); }
    HiddenPointer(const HiddenPointer&) = delete;
    HiddenPointer& operator=(const HiddenPointer&) = delete;
};

// It changes as events are read, so ask after the event.
Point PointerPosition();
void PointerMoveTo(Point position);
void PointerCentreIn(Rect area);
// Moves by one step when the key is an arrow.
bool PointerKeyMove(int key);

// Each Use... holds until its guard ends.
void PointerSetShape(const PointerShape& shape);
ScopeGuard UsePointerShape(const PointerShape& shape);
// Pixels for each arrow key.
void PointerSetStep(Size step);
ScopeGuard UsePointerStep(Size step);
Rect PointerRange();
void PointerSetRange(Rect range);
void PointerFullRange();
// Afterwards the pointer has the whole screen.
ScopeGuard UsePointerRange(Rect range);

// These never wait, and change only as events are read: a loop on them must call NextEvent or WaitForInput.
bool PointerLeftDown();
bool PointerRightDown();
// The releases since the last call.
int PointerLeftReleased();
int PointerRightReleased();
void PointerDiscardReleases();
// Where the last release of the left button that was counted took place.
Point LastLeftRelease();

// When both buttons are down, waits until both are up and gives true.
bool PointerChordWait();
// Waits until no button is down, and discards the releases.
void PointerWaitRelease();

// Until the guard ends, a break calls BreakQuit. A hangup is a break too: the program's window stays, with the work in
// it, when the terminal that started it closes. So is every other signal that would end the program, so that it asks
// before the work is lost and leaves no work file behind.
ScopeGuard InstallBreakHandler();
