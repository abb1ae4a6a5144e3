#include "effects/abort_prompt.h"

#include "platform/break_guard.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keys.h"

namespace {

std::optional<int> ReadAbortKey() {
    if (TakeBreak()) {
        SpeakerBeep(2000, 1);
        SpeakerBeep(1000, 1);
        return KEY_ESC;
    }
    return ConsoleKeyWaiting() ? NextConsoleKey() : std::nullopt;
}

}  // namespace

bool AskAbort() {
    if (ReadAbortKey() != KEY_ESC)
        return false;
    SpeakerBeep(400, 4);
    PrintError("\nDo you want to ABORT(Y/N)?");
    std::optional<int> key;
    while ((key = NextConsoleKey()) == KEY_ESC)
        SpeakerBeep(500, 1);
    // When nobody is there to answer, the request to stop stands.
    return !key || key == 'Y' || key == 'y';
}
