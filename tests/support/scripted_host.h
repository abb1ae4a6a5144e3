// A host that plays a user from a list of steps, on a clock of its own. It is the current host while it lives.
//
//     ScriptedHost host;
//     host.Type("fl").Sees("Enter file name").Type("roman\r").ClickOn("YES");
//
// A step is taken each time the program waits with nothing queued. A program that goes on waiting after the last
// step is stopped by an exception, which fails the test.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/input.h"

struct Tone {
    int hertz, ticks;

    bool operator==(const Tone&) const = default;
};

struct ScriptEnded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedHost : public Host {
public:
    ScriptedHost();

    ScriptedHost& Key(int code, int shiftFlags = 0);
    // One key for each character: '\r' is Enter and '\x1b' is Esc.
    ScriptedHost& Type(std::string_view text);
    ScriptedHost& MoveTo(Point position);
    ScriptedHost& Press(Button button = Button::Left);
    ScriptedHost& Release(Button button = Button::Left);
    ScriptedHost& Click(Point position, Button button = Button::Left);
    ScriptedHost& Drag(Point from, Point to, Button button = Button::Left);
    ScriptedHost& CtrlC();
    ScriptedHost& Idle(int ticks);
    // Runs at the program's next wait, for a check or to queue input that depends on the program's state.
    ScriptedHost& Then(std::function<void()> action);
    // These give the text a second to appear on one line of the screen.
    ScriptedHost& Sees(std::string text);
    ScriptedHost& PointAt(std::string text);
    ScriptedHost& ClickOn(std::string text, Button button = Button::Left);

    // Whether every step has been taken.
    bool Finished() const { return steps_.empty(); }

    // Refuses the operation of that kind and number, counted from 1 from now on; 0 refuses none.
    void Fail(Operation operation, int number);
    // Refuses that one and all that follow it.
    void FailFrom(Operation operation, int number);
    // Whether the refusal came about; a loop over all numbers ends when it no longer does.
    bool Failed() const { return refused_; }
    // Runs the action, as another program might act at that moment, just before the operation of that kind and number,
    // counted from 1 from now on.
    void Meddle(Operation operation, int number, std::function<void()> action);
    // Whether it ran; a loop over all numbers ends when it no longer does.
    bool Meddled() const { return meddled_; }

    bool hasMouse = true;
    int32_t freeSpace = INT32_MAX;
    Duration operationTime{};  // that each operation which could fail takes
    std::string consoleKeys;   // typed at a command-line program and not yet read
    std::vector<Tone> tones;
    int fileOperations = 0;  // asked about so far

    Duration Now() override { return now_; }
    void Sleep(Duration duration) override { now_ += duration; }
    bool StartTone(int hertz, Duration duration) override;
    void GatherInput(Duration patience) override;
    bool HasMouse() override { return hasMouse; }
    std::optional<int> ReadConsole() override;
    bool ConsoleReady() override { return !consoleKeys.empty(); }
    ScopeGuard HoldConsole() override { return ScopeGuard(nullptr); }
    bool Refuses(Operation operation) override;
    int32_t LargestFreeSpace() override { return freeSpace; }

private:
    // A step gives false to be asked again a tick later.
    ScriptedHost& Step(std::function<bool()> step);
    ScriptedHost& Queue(InputChange change);
    ScriptedHost& AwaitText(std::string text, std::function<void(Point)> found);

    std::deque<std::function<bool()>> steps_;
    Duration now_{};
    int waitsAfterLastStep_ = 0;
    Operation failing_ = Operation::File;
    int untilFailure_ = 0;
    bool keepFailing_ = false, refused_ = false;
    Operation meddling_ = Operation::File;
    int untilMeddling_ = 0;
    std::function<void()> meddle_;
    bool meddled_ = false;
    ScopeGuard current_;
};
