#include "framework/dialogs/messages.h"

#include "framework/dialogs/dialog_box.h"
#include "framework/hooks.h"
#include "framework/input/pointer.h"
#include "framework/screen/display.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

bool IsIdle(CommandCode event) { return event == EV_NONE || event == EV_LEFT_HELD || event == EV_RIGHT_HELD; }

CommandCode Tell(std::string_view text, std::string_view message, Beep beep) {
    if (!GetGraphicsModeFlag() || !MainDialogBoxExists()) {
        ConsoleWrite(Stream::Output, text);
        return EV_NONE;
    }
    const auto dialog = BeginDialog();
    DialogSetContents(text, message);
    if (beep == Beep::Yes)
        ErrorBeep();
    return WaitKey();
}

}  // namespace

void ErrorBeep() { SpeakerBeep(1500, 2); }

void BeepUnlessIdle(CommandCode event) {
    if (!IsIdle(event))
        ErrorBeep();
}

CommandCode WaitKey() {
    PointerWaitRelease();
    for (;;)
        if (const CommandCode event = NextEvent(Arrows::AreKeys); !IsIdle(event))
            return event;
}

CommandCode ShowMessageWaitKey(std::string_view text, Beep beep) { return Tell(text, "Press any key", beep); }

CommandCode ShowWarning(std::string_view text) {
    return Tell(Format("/d2/cWARNING/c\n/d6%s", text), "/cPress any key/c", Beep::No);
}

void ReportMemoryError(int number) { ShowMessageWithBeep("Internal memory allocation error # %d", number); }

void ReportDiskWriteError() { ShowMessageWithBeep("Disk write error.  Out of space?"); }

void ReportDiskReadError() { ShowMessage("Disk read error, end of file?"); }

void ReportProgramError(int number) {
    const std::string text = Format("GLYD program error %d", number);
    if (!GetGraphicsModeFlag())
        Print("%s\n", text);
    else if (MainDialogBoxExists())
        ShowMessageWaitKey(text, Beep::Yes);
    else
        SpeakerBeep(100, 20);
}

void ReportNoWindow() {
    ShowMessageWaitKey(WindowExists() ? "Program error -- There is no active window."
                                      : "You must create at least one window before using this command.",
                       Beep::Yes);
}
