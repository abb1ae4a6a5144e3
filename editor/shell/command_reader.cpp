/*
 * Offers an input event to a fixed chain of handlers, where the first that recognises it consumes
 * it and the later ones do not see it. GetCommand fetches the event, Interpret walks the chain,
 * and what comes out is the untouched code, a code that tells what has changed on the screen, or
 * EV_NONE. Window keys and character keys have entry points of their own, so they can be tried
 * without the rest of the chain.
 */
#include "editor/shell/command_reader.h"

#include "editor/characters/char_commands.h"
#include "editor/characters/char_names.h"
#include "editor/font/working_font.h"
#include "editor/shell/desktop.h"
#include "editor/shell/dispatch.h"
#include "editor/shell/menu_bars.h"
#include "editor/windows/frame.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/window_manager.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"

namespace {

// The number of the window that a key selects, which need not exist; none for any other key.
std::optional<int> WindowOfKey(CommandCode code) {
    // Shift with function key 1 stands for window 0, and so on. The number is not checked against
    // the table here; HandleWindowKey does that.
    const int count = static_cast<int>(WindowTable().size());
    for (int number = 0; number < MAX_WINDOWS; ++number)
        if (code == ShiftFunctionKey(number + 1))
            return number;
    if (code != KEY_TAB && code != KEY_SHIFT_TAB)
        return std::nullopt;
    // With no windows this gives 0, which HandleWindowKey finds out of range, and neither
    // CurrentWindow nor a modulus of zero is reached. Adding count - 1 steps back without going
    // negative: of three windows, Shift-Tab from 0 gives (0 + 2) % 3 = 2.
    return count == 0 ? 0 : (CurrentWindow()->number + (code == KEY_TAB ? 1 : count - 1)) % count;
}

void StepCharUp(EditBuffer& buffer) {
    if (buffer.code == CHAR_CODES - 1)
        ShowMessage("Character %d is the last character in font", buffer.code);
    else
        ViewOtherChar(buffer, buffer.code + 1);
}

void StepCharDown(EditBuffer& buffer) {
    if (buffer.code == 0)
        ShowMessage("Characters are not numbered below zero (0).");
    else
        ViewOtherChar(buffer, buffer.code - 1);
}

// The search starts beside the given code, so that character itself is never the answer.
std::optional<int> NearestDefined(int from, int step) {
    for (int code = from + step; code >= 0 && code < CHAR_CODES; code += step)
        if (WorkingFont().Table()[code].Defined())
            return code;
    return std::nullopt;
}

void NextDefinedChar(EditBuffer& buffer) {
    if (const auto code = NearestDefined(buffer.code, 1))
        ViewOtherChar(buffer, code);
    else
        ShowMessage("No characters are defined above %s", CharName(buffer.code));
}

void PrevDefinedChar(EditBuffer& buffer) {
    if (const auto code = NearestDefined(buffer.code, -1))
        ViewOtherChar(buffer, code);
    else
        ShowMessage("No characters are defined below %s", CharName(buffer.code));
}

void StepChar(EditBuffer* buffer, void (*step)(EditBuffer&)) {
    if (buffer)
        step(*buffer);
    else
        ErrorBeep();
}

CommandCode Interpret(PointedEvent event) {
    if (HandleWindowKey(event.code))
        return CMD_LAYOUT_CHANGED;
    if (event.code == '!')
        return RepeatLastCommand();
    if (event.code == FunctionKey(1)) {
        ShowHelp();
        return EV_NONE;
    }
    // Without a window the buffer is null; the stepping keys then beep but still count as handled.
    if (HandleCharacterKey(event.code, CurrentWindow() ? CurrentWindow()->buffer : nullptr))
        return CMD_VIEW_CHANGED;
    if (const auto choice = MenuBarEvent(CurrentMenuBar(), event.code, event.position))
        return RunMenuCommand(*choice);
    if (event.code != KEY_HELP_TOGGLE)
        return event.code;
    ToggleHelp();
    return EV_NONE;
}

}  // namespace

PointedEvent GetCommand() {
    const PointedEvent event = NextEventAt();
    if (event.code == EV_NONE)
        return event;
    const CommandCode code = Interpret(event);
    // The pointer is asked again because window keys move it, so the event's own position may be
    // out of date.
    return {code, PointerPosition()};
}

bool HandleWindowKey(CommandCode code) {
    const auto number = WindowOfKey(code);
    if (!number)
        return false;
    const std::vector<EditWindow*> windows = WindowTable();
    if (*number >= std::ssize(windows)) {
        ErrorBeep();
        return true;
    }
    WindowToFront(*windows[*number]);
    PointerCentreIn(windows[*number]->area);
    return true;
}

bool HandleCharacterKey(CommandCode code, EditBuffer* buffer) {
    switch (code) {
    case '#': ToggleCodeDisplay(); break;
    case 'G': ShowGuidelineInfo(); break;
    case '}': StepChar(buffer, StepCharUp); break;
    case '{': StepChar(buffer, StepCharDown); break;
    case '>': StepChar(buffer, NextDefinedChar); break;
    case '<': StepChar(buffer, PrevDefinedChar); break;
    default: return false;
    }
    return true;
}
