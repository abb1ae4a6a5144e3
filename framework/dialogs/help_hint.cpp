/*
 * Decides when the help box is on the screen and what it says. One shared record holds the hint
 * and the reasons for hiding the box; the entry points change a field of it and leave it to
 * UpdateBox to show, redraw or remove the box. Temporary changes go through ScopedState, so guards
 * on the same field must end in reverse order, or an outdated value is put back.
 */
#include "framework/dialogs/help_hint.h"

#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/menus.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/rubber_box.h"
#include "framework/hooks.h"
#include "framework/screen/display.h"

namespace {

constexpr int COLUMNS = 30, ROWS = 7;
constexpr int SYSTEM_MENU = 1, TOGGLE_ITEM = 7, MOVE_ITEM = 8;

struct HelpHint {
    Owned<DialogBox> box;
    std::string hint;
    std::string drawn;  // what the box's raster holds
    bool on = true;
    bool frozen = false;
    int nesting = 0;         // open drawing brackets
    bool drawnOver = false;  // the outermost one reaches under the box
    bool covered = false;    // by another box
} help;

bool ReachesBox(Rect region) { return help.box && Overlap(region, help.box->rect); }

void TakeBoxOff() {
    if (help.box->showCount > 0)
        DialogRestore(*help.box);
}

// Brings the screen into line with the state.
void UpdateBox() {
    if (!help.box || help.frozen)
        return;
    if (!help.on || help.hint.empty() || help.drawnOver || help.covered) {
        TakeBoxOff();
        return;
    }
    // New text needs the box off first: the display below runs only at a showCount of zero.
    if (help.drawn != help.hint) {
        TakeBoxOff();
        help.drawn = help.hint;
        DialogSetText(help.hint, *help.box);
    }
    if (help.box->showCount == 0)
        DialogDisplay(*help.box);
}

template <class T>
ScopeGuard ScopedState(T& field, T value) {
    // The guard keeps the old value but only a reference to the field, so the field must outlive
    // it.
    ScopeGuard guard([&field, old = std::exchange(field, std::move(value))] {
        field = old;
        UpdateBox();
    });
    UpdateBox();
    return guard;
}

void SwitchHelp(bool on) {
    if (std::exchange(help.on, on) == on)
        return;
    if (MenuBar* bar = MainMenuBar()) {
        MenuSetItemDisabled(SYSTEM_MENU, MOVE_ITEM, !on, *bar);
        MenuSetItemText(SYSTEM_MENU, TOGGLE_ITEM, on ? "Help off" : "Helpon", *bar);
    }
    UpdateBox();
}

}  // namespace

bool CreateHelpBox() {
    help = {.box = DialogCreate(Point{(ScreenWidth() & ~7) - 272, 16}, COLUMNS, ROWS, BoxKind::Buffered)};
    if (help.box)
        help.box->textArea.y1 = help.box->messageLine.y1;
    return help.box != nullptr;
}

void DestroyHelpBox() { help = {}; }

void SetHelpHint(std::string_view text) {
    help.hint = text;
    UpdateBox();
}

ScopeGuard ScopedHelpHint(std::string_view text) { return ScopedState(help.hint, std::string(text)); }

ScopeGuard FreezeHelpBox() { return ScopedState(help.frozen, true); }

void HelpBoxAvoidRegion(Rect region) {
    // Only the outermost region is tested, as the count is zero just then. A nested bracket that
    // reaches further does not take the box off.
    if (help.nesting++ == 0 && ReachesBox(region)) {
        help.drawnOver = true;
        UpdateBox();
    }
}

void HelpBoxRegionDone() {
    if (--help.nesting == 0 && std::exchange(help.drawnOver, false))
        UpdateBox();
}

// The "or" keeps an earlier cover in force when this region misses the box.
ScopeGuard KeepHelpBoxOutOf(Rect region) { return ScopedState(help.covered, help.covered || ReachesBox(region)); }

bool HelpIsOn() { return help.on; }

void HelpOn() { SwitchHelp(true); }

void HelpOff() { SwitchHelp(false); }

void ToggleHelp() {
    MarkLayoutChanged();
    if (help.on)
        HelpOff();
    else
        HelpOn();
}

void MoveHelpBox() {
    if (!help.on) {
        ReportProgramError(1800);
        return;
    }
    const auto hint = ScopedHelpHint("Move box to desired location and click the left button or press ENTER.");
    Rect place = help.box->rect;
    if (MoveBox(place, {2, ScreenWidth() - 2, 13, ScreenHeight() - 14}, RightButton::Ignored) == EV_ABORT)
        return;
    // The box must leave the screen before its place changes. When the hint guard ends, the former
    // hint returns and, unless it is empty, the box appears at the new place. Rounding takes a
    // left edge of 99 to 96 and one of 100 to 104.
    TakeBoxOff();
    DialogMove({(place.x0 + 4) & ~7, place.y0}, *help.box);  // the nearest byte boundary
}
