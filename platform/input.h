// Keyboard and mouse. The programs poll and the host queues: what they see changes only in WaitForInput and
// PollInput, by one change at a time. So the quickest click is seen held and then released, and no key is lost.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

#include "platform/geometry.h"
#include "platform/keys.h"

enum class Button { Left, Right };

struct ButtonChange {
    Button button;
    bool down;
};
struct Break {};
// A Point is a move of the mouse, in screen pixels.
using InputChange = std::variant<Keystroke, Point, ButtonChange, Break>;

// For hosts.
void QueueInput(const InputChange& change);
bool InputQueued();
void ResetInput();

// Shows the screen, then applies one queued change, or sleeps until one comes or the clock ticks.
void WaitForInput();
// For checks during long work; never sleeps. Once the work has run long enough for a person to react, it shows the
// screen, applies a change if there is one, and gives true. Until then the queue holds only type-ahead: false.
bool PollInput();
// Shows the screen during long work, no more often than the eye needs.
void ShowProgress();

// What a break does when it is applied. Without a handler it ends the program with status 1. Breaks that come while
// the handler runs are dropped.
void SetBreakHandler(std::function<void()> handler);

bool KeyWaiting();
std::optional<Keystroke> TakeKey();

// Sixteen rows of each mask, bit 15 leftmost. The screen is cleared where AND is 0, then inverted where XOR is 1.
struct PointerShape {
    std::array<uint16_t, 16> andMask, xorMask;
    Point hotSpot;

    bool operator==(const PointerShape&) const = default;
};

struct ButtonReleases {
    int count = 0;
    Point position;  // of the last one
};

bool MouseDriverPresent();
// Takes the mouse into use, hidden and in the middle of the range; false when there is none.
bool StartMouse(Rect range);
void StopMouse();
bool MouseInUse();

Point MousePosition();
void MoveMouse(Point position);
// Confines the program's pointer. The host's own stays free, so the user is never trapped in the window.
void ConfineMouse(Rect range);
bool MouseButtonDown(Button button);
bool MouseReleaseWaiting();
// Those since the last call.
ButtonReleases TakeMouseReleases(Button button);

// These nest: the pointer shows when every hide has had its show.
void ShowMouse();
void HideMouse();
void SetMouseShape(const PointerShape& shape);
// What a host draws at MousePosition; null while the pointer is hidden.
const PointerShape* VisibleMouseShape();
