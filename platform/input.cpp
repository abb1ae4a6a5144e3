/*
 * Keeps the input state that the program polls, fed from a queue that hosts fill through
 * QueueInput. WaitForInput and PollInput gather from the host, then hand the oldest change to the
 * Apply overload for its type, which stores a key, updates the mouse or runs the break handler.
 * The state lives in the one variable input, so the queries further down see just what has been
 * applied so far.
 */
#include "platform/input.h"

#include <deque>
#include <utility>

#include "platform/break_guard.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/program.h"

namespace {

using namespace std::chrono_literals;

constexpr Duration FRAME_TIME = 16ms;
constexpr Duration REACTION_TIME = 400ms;

struct Mouse {
    bool inUse = false;
    Rect range;
    Point position;
    std::array<bool, 2> down{};
    std::array<ButtonReleases, 2> releases;
    int hideCount = 1;
    std::optional<PointerShape> shape;
};

struct Input {
    std::deque<InputChange> queue;
    std::deque<Keystroke> keys;
    Mouse mouse;
    std::optional<Point> hostPointerGoal;  // where the program has put the pointer since the user last moved it
    std::function<void()> breakHandler;
    bool inBreakHandler = false;
    std::optional<Duration> lastWait;
    Duration lastShown{};
} input;

void Apply(Keystroke key) { input.keys.push_back(key); }

void Apply(Point hostPosition) {
    input.mouse.position = Clamped(hostPosition, input.mouse.range);
    input.hostPointerGoal.reset();
}

void Apply(ButtonChange change) {
    Mouse& mouse = input.mouse;
    const auto index = static_cast<size_t>(change.button);
    // A release counts only if its press was applied while the mouse was in use, so a button held
    // since before StartMouse adds none.
    if (mouse.inUse && std::exchange(mouse.down[index], change.down) && !change.down)
        mouse.releases[index] = {mouse.releases[index].count + 1, mouse.position};
}

void Apply(Break) {
    if (!input.breakHandler)
        ExitProgram(1);
    if (input.inBreakHandler)
        return;
    const auto busy = ScopedValue(input.inBreakHandler, true);
    const auto handler = input.breakHandler;  // it may remove itself
    handler();
}

bool NextIsMove() { return !input.queue.empty() && std::holds_alternative<Point>(input.queue.front()); }

void ApplyNextChange() {
    if (input.queue.empty())
        return;
    // With no button down only the end of a run of moves matters; with one down, the whole path may be drawn.
    const bool skipMoves = NextIsMove() && !MouseButtonDown(Button::Left) && !MouseButtonDown(Button::Right);
    InputChange change;
    // For moves A, B and C followed by a press, C is applied and the press waits for the next
    // call.
    do {
        change = input.queue.front();
        input.queue.pop_front();
    } while (skipMoves && NextIsMove());
    // The change is already off the queue here, because a break handler may wait for input itself
    // and come back into this function.
    std::visit([](auto each) { Apply(each); }, change);
}

void Gather(Duration patience) {
    CurrentHost().GatherInput(patience);
    if (TakeBreak())
        QueueInput(Break{});
}

void ShowScreen() {
    CurrentHost().ShowScreen();
    input.lastShown = CurrentHost().Now();
}

}  // namespace

void QueueInput(const InputChange& change) { input.queue.push_back(change); }

bool InputQueued() { return !input.queue.empty(); }

void ResetInput() { input = {}; }

void WaitForInput() {
    Gather(0us);
    if (InputQueued()) {
        // While a backlog is worked off, painting is held to once per FRAME_TIME, so that it does
        // not delay the input.
        ShowProgress();
    } else {
        // Only now: moving the host's pointer earlier would displace moves and clicks that are on their way.
        if (const auto goal = std::exchange(input.hostPointerGoal, std::nullopt))
            CurrentHost().MovePointer(*goal);
        ShowScreen();
        Gather(TimeToNextTick());
    }
    ApplyNextChange();
    // PollInput counts REACTION_TIME from here and does not set it itself, so once the time is up
    // each further poll gathers input, until the next wait.
    input.lastWait = CurrentHost().Now();
}

bool PollInput() {
    if (!input.lastWait || CurrentHost().Now() - *input.lastWait < REACTION_TIME)
        return false;
    ShowProgress();
    Gather(0us);
    ApplyNextChange();
    return true;
}

void ShowProgress() {
    if (CurrentHost().Now() - input.lastShown >= FRAME_TIME)
        ShowScreen();
}

void SetBreakHandler(std::function<void()> handler) { input.breakHandler = std::move(handler); }

bool KeyWaiting() { return !input.keys.empty(); }

std::optional<Keystroke> TakeKey() {
    if (!KeyWaiting())
        return std::nullopt;
    const Keystroke key = input.keys.front();
    input.keys.pop_front();
    return key;
}

bool MouseDriverPresent() { return CurrentHost().HasMouse(); }

bool StartMouse(Rect range) {
    // Replaces the whole state: buttons, releases and shape are forgotten, and the pointer is
    // hidden again.
    input.mouse = {.inUse = MouseDriverPresent(), .range = range, .position = range.Centre()};
    return input.mouse.inUse;
}

void StopMouse() { input.mouse = {}; }

bool MouseInUse() { return input.mouse.inUse; }

Point MousePosition() { return input.mouse.position; }

// The program sees the new position at once. The host's pointer follows when WaitForInput next
// finds the queue empty, unless a move by the user is applied first.
void MoveMouse(Point position) { input.hostPointerGoal = input.mouse.position = Clamped(position, input.mouse.range); }

void ConfineMouse(Rect range) {
    input.mouse.range = range;
    input.mouse.position = Clamped(input.mouse.position, range);
}

bool MouseButtonDown(Button button) { return input.mouse.down[static_cast<size_t>(button)]; }

bool MouseReleaseWaiting() { return input.mouse.releases[0].count > 0 || input.mouse.releases[1].count > 0; }

ButtonReleases TakeMouseReleases(Button button) {
    return std::exchange(input.mouse.releases[static_cast<size_t>(button)], {});
}

// Surplus shows are not saved up: show, show, hide takes the count from 1 to 0, 0 and 1, and the
// pointer is hidden.
void ShowMouse() { input.mouse.hideCount = std::max(input.mouse.hideCount - 1, 0); }

void HideMouse() { ++input.mouse.hideCount; }

void SetMouseShape(const PointerShape& shape) { input.mouse.shape = shape; }

// The result points into input.mouse, so it must not be kept across StartMouse, StopMouse or
// ResetInput.
const PointerShape* VisibleMouseShape() {
    const Mouse& mouse = input.mouse;
    return mouse.inUse && mouse.hideCount == 0 && mouse.shape ? &*mouse.shape : nullptr;
}
