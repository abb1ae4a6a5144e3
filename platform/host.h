// What the platform layer asks of the machine it runs on. This class is the plain console; the editor's window, the
// installer's terminal screen and the tests' script each override what they do otherwise. Programs never call it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/geometry.h"
#include "platform/scope_guard.h"

using Duration = std::chrono::microseconds;

enum class Operation { Allocation, File };

class Host {
public:
    virtual ~Host() = default;

    virtual Duration Now();
    virtual void Sleep(Duration duration);
    // Starts a tone of that length; true when it can be heard and is worth waiting for.
    virtual bool StartTone(int hertz, Duration duration);

    // Hands what the user has done to QueueInput, waiting at most that long for the first of it.
    virtual void GatherInput(Duration patience);
    virtual bool HasMouse() { return false; }
    // The program has moved the pointer, and the host's own should follow.
    virtual void MovePointer(Point) {}

    virtual void VideoModeChanged() {}
    virtual void OpenTextScreen() {}
    virtual void CloseTextScreen() {}
    virtual bool HasColour() { return true; }
    // Brings what the user sees up to date.
    virtual void ShowScreen() {}

    // One byte typed at the console; none at the end of the input.
    virtual std::optional<int> ReadConsole();
    virtual bool ConsoleReady();
    // Keeps what is typed at the console unechoed and unbuffered, also between reads, until the guard ends.
    virtual ScopeGuard HoldConsole();

    // Asked before each operation that is allowed to fail.
    virtual bool Refuses(Operation) { return false; }
    // Whether a program may use this host path. One that it may not is like a name on a drive that does not exist.
    virtual bool Reaches(std::string_view) { return true; }
    virtual int32_t LargestFreeSpace() { return INT32_MAX; }
};

Host& CurrentHost();
// Makes the host current, with no input pending, until the guard ends.
ScopeGuard UseHost(Host& host);
