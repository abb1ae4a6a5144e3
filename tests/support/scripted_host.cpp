/*
 * Plays queued steps to a program that asks this host for input, and stands in for its clock,
 * sounds and failures. The builder calls append steps; GatherInput takes them from the front as
 * the program waits, and a step that gives false goes back there to be asked again. Sleep just
 * advances the host's own time, so waiting takes no real time. The counts set by Fail, FailFrom
 * and Meddle run down in Refuses.
 */
#include "tests/support/scripted_host.h"

#include <utility>

#include "platform/clock.h"
#include "tests/support/screen_reader.h"

namespace {

// Counts waits, not measured time: 18 are let pass and the 19th throws, both for a text that does
// not appear and after the last step.
constexpr int TICKS_OF_PATIENCE = 18;

}  // namespace

// The guard is the last member, so the others are ready before the host is put to use, and it ends
// before they are destroyed.
ScriptedHost::ScriptedHost() : current_(UseHost(*this)) {}

ScriptedHost& ScriptedHost::Step(std::function<bool()> step) {
    steps_.push_back(std::move(step));
    waitsAfterLastStep_ = 0;
    return *this;
}

ScriptedHost& ScriptedHost::Then(std::function<void()> action) {
    return Step([action = std::move(action)] {
        action();
        return true;
    });
}

ScriptedHost& ScriptedHost::Queue(InputChange change) {
    return Then([change] { QueueInput(change); });
}

ScriptedHost& ScriptedHost::Key(int code, int shiftFlags) { return Queue(Keystroke{code, shiftFlags}); }

ScriptedHost& ScriptedHost::Type(std::string_view text) {
    // The cast keeps characters from 128 up from becoming negative key codes.
    for (const char c : text)
        Key(static_cast<uint8_t>(c));
    return *this;
}

ScriptedHost& ScriptedHost::MoveTo(Point position) { return Queue(position); }

ScriptedHost& ScriptedHost::Press(Button button) { return Queue(ButtonChange{button, true}); }

ScriptedHost& ScriptedHost::Release(Button button) { return Queue(ButtonChange{button, false}); }

ScriptedHost& ScriptedHost::Click(Point position, Button button) {
    return MoveTo(position).Press(button).Release(button);
}

ScriptedHost& ScriptedHost::Drag(Point from, Point to, Button button) {
    return MoveTo(from).Press(button).MoveTo(to).Release(button);
}

ScriptedHost& ScriptedHost::CtrlC() { return Queue(Break{}); }

ScriptedHost& ScriptedHost::Idle(int ticks) {
    // The count lives in the lambda: Idle(2) gives false at 2 and at 1 and true at 0, so two waits
    // pass.
    return Step([ticks]() mutable { return ticks-- <= 0; });
}

ScriptedHost& ScriptedHost::AwaitText(std::string text, std::function<void(Point)> found) {
    return Step([text = std::move(text), found = std::move(found), ticks = 0]() mutable {
        const auto at = FindText(text);
        // Aims at the middle of the text: for "YES" that is 12 pixels to the right and 4 down, as
        // a character is 8 by 8.
        if (at)
            found(*at + Point{4 * static_cast<int>(text.size()), 4});
        else if (++ticks > TICKS_OF_PATIENCE)
            throw ScriptEnded("\"" + text + "\" did not appear. The screen shows:\n" + ScreenText());
        return at.has_value();
    });
}

ScriptedHost& ScriptedHost::Sees(std::string text) {
    return AwaitText(std::move(text), [](Point) {});
}

ScriptedHost& ScriptedHost::PointAt(std::string text) {
    return AwaitText(std::move(text), [](Point middle) { QueueInput(middle); });
}

ScriptedHost& ScriptedHost::ClickOn(std::string text, Button button) {
    return PointAt(std::move(text)).Press(button).Release(button);
}

void ScriptedHost::GatherInput(Duration patience) {
    // A call without patience is a mere poll, which takes no step and no time.
    if (patience == Duration::zero())
        return;
    if (steps_.empty() && ++waitsAfterLastStep_ > TICKS_OF_PATIENCE)
        throw ScriptEnded("The program still waits after the last step. The screen shows:\n" + ScreenText());
    if (steps_.empty())
        return Sleep(patience);
    // Taken off first, since a step may end the program or wait for input itself.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    // At most one step is taken in a call. An unfinished one goes back with its counters, which
    // live in the function object, and the clock moves on by the patience.
    if (!step()) {
        steps_.push_front(std::move(step));
        Sleep(patience);
    }
}

bool ScriptedHost::StartTone(int hertz, Duration duration) {
    // The length is kept in whole ticks, with any remainder cut off.
    tones.push_back({hertz, static_cast<int>(duration / CLOCK_TICK)});
    return false;
}

std::optional<int> ScriptedHost::ReadConsole() {
    if (consoleKeys.empty())
        return std::nullopt;
    const int key = static_cast<uint8_t>(consoleKeys.front());
    consoleKeys.erase(0, 1);
    return key;
}

void ScriptedHost::Fail(Operation operation, int number) {
    failing_ = operation;
    untilFailure_ = number;
    keepFailing_ = refused_ = false;
}

void ScriptedHost::FailFrom(Operation operation, int number) {
    // Fail clears keepFailing_, so the flag has to be set after it.
    Fail(operation, number);
    keepFailing_ = true;
}

void ScriptedHost::Meddle(Operation operation, int number, std::function<void()> action) {
    meddling_ = operation;
    untilMeddling_ = number;
    meddle_ = std::move(action);
    meddled_ = false;
}

bool ScriptedHost::Refuses(Operation operation) {
    Sleep(operationTime);
    if (operation == Operation::File)
        ++fileOperations;
    // The action is taken out of meddle_ before it runs, so it may call Meddle itself without
    // replacing the function being run. The flag is set first, in case the action throws.
    if (operation == meddling_ && untilMeddling_ > 0 && --untilMeddling_ == 0) {
        meddled_ = true;
        std::exchange(meddle_, nullptr)();
    }
    if (operation != failing_)
        return false;
    // With number 3 the count goes from 3 to 0 and the third operation is refused; the fourth is
    // refused too only after FailFrom. A number of 0 matches no operation.
    const bool refuse = (untilFailure_ > 0 && --untilFailure_ == 0) || (refused_ && keepFailing_);
    refused_ |= refuse;
    return refuse;
}
