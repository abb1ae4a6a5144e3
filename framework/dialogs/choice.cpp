/*
 * Puts a question with two buttons in the main box and waits until one is chosen or the question
 * is aborted. ChooseButton draws the box and feeds events to ChoiceEvent, which either yields a
 * choice or updates the highlight and lets the loop go on. The yes/no questions translate its
 * result.
 */
#include "framework/dialogs/choice.h"

#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"
#include "framework/screen/brackets.h"

namespace {

// The rectangles are in screen coordinates, to match event positions. The highlighted button must
// be the one that is inverted on the screen.
struct Buttons {
    Rect first, second;
    CommandCode firstKey, secondKey;
    Choice highlighted = Choice::First;
};

std::optional<Choice> ButtonHitTest(const Buttons& buttons, Point at) {
    if (buttons.first.Contains(at))
        return Choice::First;
    return buttons.second.Contains(at) ? std::optional(Choice::Second) : std::nullopt;
}

// Inverting twice restores a button, so one pass over both moves the highlight either way.
void MoveHighlight(Buttons& buttons) {
    FillRectHidden(buttons.first, FILL_INVERT);
    FillRectHidden(buttons.second, FILL_INVERT);
    buttons.highlighted = buttons.highlighted == Choice::First ? Choice::Second : Choice::First;
}

// The choice, once it is made.
std::optional<Choice> ChoiceEvent(Buttons& buttons, PointedEvent event, bool escAllowed) {
    const auto pointedAt = ButtonHitTest(buttons, event.position);
    if (event.code == KEY_ENTER)
        return buttons.highlighted;
    if (event.code == EV_ABORT && escAllowed)
        return Choice::Aborted;
    if (event.code == EV_LEFT && pointedAt)
        return pointedAt;
    // While the button is held, the highlight moves only when the pointer is over the other
    // button; without that comparison it would flip at every event.
    if (event.code == ' ' || (event.code == EV_LEFT_HELD && pointedAt && pointedAt != buttons.highlighted))
        MoveHighlight(buttons);
    else if (event.code != EV_NONE && (event.code == buttons.firstKey || event.code == buttons.secondKey))
        return event.code == buttons.firstKey ? Choice::First : Choice::Second;
    else
        BeepUnlessIdle(event.code);
    return std::nullopt;
}

}  // namespace

Choice ChooseButton(std::string_view text, ChoiceButton first, ChoiceButton second, bool escAllowed) {
    DialogBox& box = MainDialogBox();
    const auto shown = DialogShow(box);
    DialogSetText(text, box);
    DialogDrawButtons(first.label, second.label, box);

    Buttons buttons{DialogAreaOnScreen(box.buttons[0], box), DialogAreaOnScreen(box.buttons[1], box), first.hotKey,
                    second.hotKey};
    const auto arrow = UsePointerShape(ARROW_POINTER);
    PointerCentreIn(buttons.first);
    // Matches the initial value of highlighted; MoveHighlight relies on exactly one button being
    // inverted.
    FillRectHidden(buttons.first, FILL_INVERT);
    for (;;)
        if (const auto choice = ChoiceEvent(buttons, NextEventAt(), escAllowed))
            return *choice;
}

// YES is the first button, so Enter pressed straight away means yes.
Reply AskYesNoOrAbort(std::string_view text) {
    const Choice choice = ChooseButton(text, {"YES", 'y'}, {"NO", 'n'}, true);
    return choice == Choice::First ? Reply::Yes : choice == Choice::Second ? Reply::No : Reply::Aborted;
}

bool AskYesNo(std::string_view text, bool escValue) {
    const Reply reply = AskYesNoOrAbort(text);
    return reply == Reply::Aborted ? escValue : reply == Reply::Yes;
}
