// Messages and error reports. On the graphics screen they are markup in the main box and wait for a key or a click,
// which is their result; before that screen is up they go to standard output.
#pragma once

#include <string_view>

#include "framework/input/events.h"
#include "platform/format.h"

enum class Beep { No, Yes };

void ErrorBeep();
// Beeps for any event but none and a held button.
void BeepUnlessIdle(CommandCode event);
// The next key or click.
CommandCode WaitKey();

CommandCode ShowMessageWaitKey(std::string_view text, Beep beep = Beep::No);

// Pass text from outside through EscapeMarkup.
template <class... Args>
CommandCode ShowMessage(FormatText<Args...> format, const Args&... arguments) {
    return ShowMessageWaitKey(Format<Args...>(format, arguments...));
}

template <class... Args>
CommandCode ShowMessageWithBeep(FormatText<Args...> format, const Args&... arguments) {
    return ShowMessageWaitKey(Format<Args...>(format, arguments...), Beep::Yes);
}

// The text under the heading WARNING.
CommandCode ShowWarning(std::string_view text);

void ReportMemoryError(int number);
void ReportDiskWriteError();
void ReportDiskReadError();
void ReportProgramError(int number);
void ReportNoWindow();
