// Events: keys and buttons as one kind of code, which also carries the results of commands.
#pragma once

#include "platform/geometry.h"
#include "platform/keys.h"

// A key code, or one of the following.
using CommandCode = int;

constexpr CommandCode EV_NONE = 0;

// Shift with the keypad's 6, 4, 8 and 2.
constexpr CommandCode KEY_LEFT_SHIFT_RIGHT = 0x0100;
constexpr CommandCode KEY_LEFT_SHIFT_LEFT = 0x0200;
constexpr CommandCode KEY_LEFT_SHIFT_UP = 0x0300;
constexpr CommandCode KEY_LEFT_SHIFT_DOWN = 0x0400;
constexpr CommandCode KEY_RIGHT_SHIFT_RIGHT = 0x0500;
constexpr CommandCode KEY_RIGHT_SHIFT_LEFT = 0x0600;
constexpr CommandCode KEY_RIGHT_SHIFT_UP = 0x0700;
constexpr CommandCode KEY_RIGHT_SHIFT_DOWN = 0x0800;
// The arrows while Scroll Lock is on.
constexpr CommandCode KEY_SCROLL_UP = 0x0900;
constexpr CommandCode KEY_SCROLL_DOWN = 0x0A00;
constexpr CommandCode KEY_SCROLL_RIGHT = 0x0B00;
constexpr CommandCode KEY_SCROLL_LEFT = 0x0C00;
constexpr CommandCode KEY_HELP_TOGGLE = 0x1000;  // Shift-Enter, and Alt-Q

constexpr CommandCode CMD_VIEW_CHANGED = 0x82CD;
constexpr CommandCode CMD_LAYOUT_CHANGED = 0x82CE;
constexpr CommandCode EV_TOO_SMALL = 0x82E7;  // a typed number was out of its type's range
constexpr CommandCode EV_TOO_LARGE = 0x82E8;
constexpr CommandCode EV_DEFAULT = 0x82EA;  // Enter on an empty line
// 0x82EB and 0x82EC are the results of a window's tracking loop.
constexpr CommandCode EV_LEFT_HELD = 0x82FA;
constexpr CommandCode EV_RIGHT_HELD = 0x82FB;
constexpr CommandCode EV_ABORT = 0x82FD;  // Esc, or both buttons
constexpr CommandCode EV_RIGHT = 0x82FE;  // the button was released
constexpr CommandCode EV_LEFT = 0x82FF;

enum class Arrows { MovePointer, AreKeys };
// The chord is both buttons down together.
enum class Chord { Ignored, Cancels };

struct PointedEvent {
    CommandCode code;
    Point position;
};

// Takes in one change of keyboard or mouse, waiting for it until the next clock tick at most. EV_NONE after a mere
// move of the pointer, or when nothing happened.
CommandCode NextEvent(Arrows arrows = Arrows::MovePointer, Chord chord = Chord::Cancels);
// With the pointer's position after the event.
PointedEvent NextEventAt();

// Waits for a key. One struck while a button is held is dropped with a beep, and gives EV_NONE.
CommandCode ReadKey();
// These two look at what has been taken in, and take in nothing new.
CommandCode ReadKeyIfWaiting();
CommandCode ReadButtons(Chord chord);

// Whether the user wants a long drawing stopped. It never sleeps, and leaves alone what was typed ahead of the work.
bool AbortRequested();
void SetAbortPolling(bool on);
// The same for work that only Esc or both buttons stop, whether that polling is on or not.
bool AbortWaiting();
