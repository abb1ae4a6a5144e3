/*
 * Reads one event for the handlers of a window's parts and offers it in turn to the repeat key,
 * the menu bar, the character keys, the help key and the window keys. The handlers get what none
 * of these takes.
 */
#include "editor/windows/frame_parts.h"

#include "editor/shell/command_reader.h"
#include "editor/shell/dispatch.h"
#include "editor/shell/life_cycle.h"
#include "editor/shell/menu_bars.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"

namespace {

CommandCode Interpret(CommandCode code) {
    if (code == EV_NONE)
        return EV_NONE;
    if (code == '!')
        return RepeatLastCommand();
    if (const auto choice = MenuBarEvent(CurrentMenuBar(), code, PointerPosition()))
        return choice->Chosen() ? RunMenuCommand(*choice) : EV_NONE;
    if (HandleCharacterKey(code, CurrentWindow()->buffer))
        return CMD_VIEW_CHANGED;
    if (code == KEY_HELP_TOGGLE) {
        ToggleHelp();
        return EV_NONE;
    }
    return HandleWindowKey(code) ? EV_NONE : code;
}

}  // namespace

// Looks at the pointer as it is after the command, so the part also ends when the pointer has been
// moved off it.
bool WindowPart::Continues(CommandCode code) const {
    return code != CMD_LAYOUT_CHANGED && !QuitRequested() && Holds(PointerPosition());
}

PointedEvent ReadPartEvent() {
    const CommandCode code = Interpret(NextEvent(Arrows::MovePointer, Chord::Ignored));
    return {code, PointerPosition()};
}

void Refuse(CommandCode code) {
    if (code != CMD_VIEW_CHANGED && code != CMD_LAYOUT_CHANGED)
        BeepUnlessIdle(code);
}
