#include "framework/input/events.h"

#include "framework/input/pointer.h"
#include "platform/clock.h"

namespace {

constexpr int DROPPED_KEY_HERTZ = 4000, DROPPED_KEY_TICKS = 2;

constexpr struct {
    int arrow;
    char keypadDigit;
    CommandCode withScrollLock, withLeftShift, withRightShift;
} DIRECTION_KEYS[] = {
    {KEY_RIGHT, '6', KEY_SCROLL_RIGHT, KEY_LEFT_SHIFT_RIGHT, KEY_RIGHT_SHIFT_RIGHT},
    {KEY_LEFT, '4', KEY_SCROLL_LEFT, KEY_LEFT_SHIFT_LEFT, KEY_RIGHT_SHIFT_LEFT},
    {KEY_UP, '8', KEY_SCROLL_UP, KEY_LEFT_SHIFT_UP, KEY_RIGHT_SHIFT_UP},
    {KEY_DOWN, '2', KEY_SCROLL_DOWN, KEY_LEFT_SHIFT_DOWN, KEY_RIGHT_SHIFT_DOWN},
};

bool abortPolling = true;

CommandCode CodeOf(Keystroke key) {
    const bool scrollLock = key.shiftFlags & FLAG_SCROLL_LOCK;
    const bool shift = !scrollLock && (key.shiftFlags & (FLAG_LEFT_SHIFT | FLAG_RIGHT_SHIFT));
    for (const auto& direction : DIRECTION_KEYS) {
        if (scrollLock && key.code == direction.arrow)
            return direction.withScrollLock;
        if (shift && key.code == direction.keypadDigit)
            return key.shiftFlags & FLAG_LEFT_SHIFT ? direction.withLeftShift : direction.withRightShift;
    }
    return shift && key.code == KEY_ENTER ? KEY_HELP_TOGGLE : key.code;
}

// Nothing new is taken in while there is one, so that events keep their order and each has its own pointer position.
bool EventPending() { return KeyWaiting() || MouseReleaseWaiting(); }

CommandCode TakeEvent(Arrows arrows, Chord chord) {
    const CommandCode key = ReadKeyIfWaiting();
    if (arrows == Arrows::MovePointer && PointerKeyMove(key))
        return EV_NONE;
    if (key == EV_NONE)
        return ReadButtons(chord);
    return key == KEY_ESC ? EV_ABORT : key;
}

}  // namespace

CommandCode NextEvent(Arrows arrows, Chord chord) {
    if (!EventPending())
        WaitForInput();
    return TakeEvent(arrows, chord);
}

PointedEvent NextEventAt() {
    const CommandCode code = NextEvent();
    return {code, PointerPosition()};
}

CommandCode ReadKey() {
    while (!KeyWaiting())
        WaitForInput();
    const Keystroke key = *TakeKey();
    if (!PointerLeftDown() && !PointerRightDown())
        return CodeOf(key);
    SpeakerBeep(DROPPED_KEY_HERTZ, DROPPED_KEY_TICKS);
    return EV_NONE;
}

CommandCode ReadKeyIfWaiting() { return KeyWaiting() ? ReadKey() : EV_NONE; }

CommandCode ReadButtons(Chord chord) {
    if (chord == Chord::Cancels && PointerChordWait())
        return EV_ABORT;
    if (PointerLeftReleased())
        return EV_LEFT;
    if (PointerRightReleased())
        return EV_RIGHT;
    return PointerLeftDown() ? EV_LEFT_HELD : PointerRightDown() ? EV_RIGHT_HELD : EV_NONE;
}

bool AbortRequested() {
    if (!abortPolling || !PollInput())
        return false;
    const CommandCode event = TakeEvent(Arrows::MovePointer, Chord::Cancels);
    return event == EV_ABORT || event == EV_LEFT || event == EV_RIGHT || event == EV_LEFT_HELD ||
           event == EV_RIGHT_HELD;
}

bool AbortWaiting() { return PollInput() && TakeEvent(Arrows::MovePointer, Chord::Cancels) == EV_ABORT; }

void SetAbortPolling(bool on) { abortPolling = on; }
