/*
 * Builds a menu bar with one pull-down for each title and turns an event into the pair of command
 * ids that the user chose. MenuBarCreate lays out both and reserves the buffers in which the
 * pull-downs save the screen. MenuBarEvent finds the label and lets RunMenu take a quick second
 * key or open the pull-down, moving on to another menu as long as the result asks for it. Titles
 * and pull-downs are parallel arrays, so one index serves for both.
 */
#include "framework/dialogs/menus.h"

#include <algorithm>

#include "framework/dialogs/box_canvas.h"
#include "framework/dialogs/messages.h"
#include "framework/hooks.h"
#include "framework/input/pointer.h"
#include "framework/screen/brackets.h"
#include "platform/clock.h"

namespace {

constexpr int BAR_HEIGHT = 11;
constexpr int ITEM_PITCH = 14;
constexpr size_t NARROWEST_PULL_DOWN = 9;  // characters
constexpr int BAR_LABEL_INDENT = 5, ITEM_LABEL_INDENT = 3;
constexpr int BLACK = 4, YELLOW = 1;
constexpr int QUICK_KEY_TICKS = 5;

// From the corner on, unless that would pass an edge of the screen.
Rect PlacePullDown(Point corner, std::span<const MenuItem> items) {
    size_t longest = NARROWEST_PULL_DOWN;
    for (const MenuItem& item : items)
        longest = std::max(longest, item.label.size());
    Rect rect = RectAt(corner, {TextWidth(longest) + 10, ITEM_PITCH * static_cast<int>(items.size()) + 3});
    if (rect.x1 >= ScreenWidth())
        rect = {ScreenWidth() - rect.Width() - 1, ScreenWidth() - 1, rect.y0, rect.y1};
    // Shifts up only, by the rows that pass the bottom: on a screen 200 high, a lower edge at 210
    // gives 199 - 210 = -11 and ends at 199.
    return Shifted(rect, {0, std::min(ScreenHeight() - 1 - rect.y1, 0)});
}

Owned<PullDownMenu> PullDownCreate(Point corner, MenuText text) {
    auto menu = AllocRecord<PullDownMenu>();
    if (!menu)
        return nullptr;
    menu->items = MenuItemsCreate(text.labels, text.hotKeys, 0);
    const Rect rect = menu->rect = PlacePullDown(corner, menu->items);
    MenuItemsLayoutDown(menu->items, RectAt({rect.x0 + 1, rect.y0 + 2}, {rect.Width() - 2, ITEM_PITCH}));
    // The buffer is reserved now, for the final size, so opening the menu later needs no memory
    // for it.
    menu->saveBuffer = Block(ScreenSaveSize(SizeOf(rect)));
    // Too few labels leave the list empty, and that fails here together with a missing buffer.
    return !menu->items.empty() && menu->saveBuffer ? std::move(menu) : nullptr;
}

void PullDownDraw(const PullDownMenu& menu) {
    const HiddenPointer hidden;
    const auto colours = UseBoxColours(BLACK, YELLOW);
    FillRect(menu.rect, FILL_BACKGROUND);
    DrawPixelFrame(menu.rect);
    MenuItemsDrawLabels(menu.items, ITEM_LABEL_INDENT);
}

// The rows of the items, right across the screen.
Rect BandOf(const PullDownMenu& menu) {
    ClipPiece band;
    SetClipPiece(band, {0, ScreenWidth() - 1, menu.rect.y0 + 2, menu.rect.y1 - 1});
    return band.rect;
}

// The chosen item's index, or a MenuCode.
int RunPullDown(PullDownMenu& menu, Rect barRect, CommandCode firstEvent) {
    PointerDiscardReleases();
    // Nothing may be drawn before the screen beneath is saved. If saving fails, the menu is
    // cancelled with the screen untouched.
    if (!ScreenSaveRestoreHidden(menu.saveBuffer, menu.rect, ROP_SAVE)) {
        ReportProgramError(102);
        return MENU_CANCEL;
    }
    // Runs on the way out, after the pointer shape is put back, and also removes the highlight
    // that RunItemList leaves.
    const ScopeGuard putBack([&menu] { ScreenSaveRestoreHidden(menu.saveBuffer, menu.rect, ROP_RESTORE); });
    const auto arrow = UsePointerShape(ARROW_POINTER);
    PullDownDraw(menu);
    // With a single item the first click counts, as there is no other item to move to.
    const ItemListOptions options{
        .ignoreFirstClick = menu.items.size() > 1, .confine = BandOf(menu), .bar = barRect, .firstEvent = firstEvent};
    return RunItemList(menu.items, options).index;
}

// What follows at once on the event that chose a label; EV_NONE when the user hesitates.
CommandCode MenuQuickKey(const MenuBar& bar, int index) {
    MenuItemInvert(bar.items, index);
    const ScopeGuard invertBack([&] { MenuItemInvert(bar.items, index); });
    // Waits 5 ticks at most: a start at tick 100 gives up at 105. Idle events and a held right
    // button do not end the wait.
    for (const int64_t deadline = ReadClockTicks() + QUICK_KEY_TICKS; ReadClockTicks() < deadline;)
        if (const CommandCode event = NextEvent(Arrows::AreKeys); event != EV_NONE && event != EV_RIGHT_HELD)
            return event;
    return EV_NONE;
}

// The chosen item's index, or a MenuCode. A quick second key chooses without the pull-down being drawn; any other
// quick event is kept for the open pull-down.
int RunMenu(MenuBar& bar, int index, CommandCode event) {
    PullDownMenu& menu = *bar.pullDowns[index];
    // This test comes first, so a held button opens even a pull-down with one item, which a key
    // would choose directly.
    if (event == EV_LEFT_HELD)
        return RunPullDown(menu, bar.rect, EV_NONE);
    if (menu.items.size() == 1)
        return 0;
    const CommandCode quick = MenuQuickKey(bar, index);
    const int item = MenuItemByKey(menu.items, quick);
    // Esc cancels without the pull-down being drawn. A key that matches no enabled item is passed
    // on and makes the open list beep.
    return item >= 0 || quick == EV_ABORT ? item : RunPullDown(menu, bar.rect, quick);
}

int LabelChosenBy(const MenuBar& bar, CommandCode event, Point at) {
    return event == EV_LEFT_HELD ? MenuItemHit(bar.items, at) : MenuItemByKey(bar.items, event);
}

// Null, after one of the two program errors, for a damaged bar or an unknown item.
MenuItem* FindItem(int barCommand, int itemCommand, MenuBar& bar, int badTagError, int notFoundError) {
    if (!CheckTag(bar, badTagError))
        return nullptr;
    // Both ids are compared because item ids start from 0 in each pull-down, while titles count
    // from 1. Menu 1 with item 7 is thus the eighth item under the first title.
    for (size_t index = 0; index < bar.items.size(); ++index)
        for (MenuItem& item : bar.pullDowns[index]->items)
            if (bar.items[index].commandId == barCommand && item.commandId == itemCommand)
                return &item;
    ReportProgramError(notFoundError);
    return nullptr;
}

}  // namespace

Owned<MenuBar> MenuBarCreate(Point corner, int gap, MenuText titles, std::span<const MenuText> pullDowns) {
    auto bar = AllocRecord<MenuBar>();
    if (!bar || corner.y < 0 || corner.y + BAR_HEIGHT >= ScreenHeight())
        return nullptr;
    bar->items = MenuItemsCreate(titles.labels, titles.hotKeys, 1);
    if (bar->items.empty() || bar->items.size() != pullDowns.size())
        return nullptr;
    // The labels must have their places before the pull-downs are made, since each pull-down opens
    // from its label's upper left corner and covers the label.
    MenuItemsLayoutAcross(bar->items, corner + Point{1, 0}, BAR_HEIGHT, gap);
    bar->rect = {corner.x, bar->items.back().rect.x1, corner.y, corner.y + BAR_HEIGHT - 1};

    for (size_t index = 0; index < pullDowns.size(); ++index) {
        MenuItem& label = bar->items[index];
        label.hotKey2 = AltKey(titles.hotKeys[index]);
        bar->pullDowns.push_back(PullDownCreate({label.rect.x0, label.rect.y0}, pullDowns[index]));
        if (!bar->pullDowns.back())
            return nullptr;
    }
    return bar;
}

void MenuBarDraw(const MenuBar& bar) {
    const DrawBracket bracket(bar.rect);
    MenuBarErase(bar);
    MenuItemsDrawLabels(bar.items, BAR_LABEL_INDENT);
    // Inverting the finished bar shows it in reverse, and a later MenuItemInvert makes one label
    // stand out from it.
    FillRect(bar.rect, FILL_INVERT);
}

void MenuBarErase(const MenuBar& bar) { FillRectSafe(bar.rect, FILL_BACKGROUND); }

std::optional<MenuChoice> MenuBarEvent(MenuBar& bar, CommandCode event, Point at) {
    const int count = static_cast<int>(bar.items.size());
    int index = LabelChosenBy(bar, event, at);
    // No value means that the event was not for the menu. An empty MenuChoice means that the menu
    // used the event but nothing was chosen.
    if (index < 0)
        return std::nullopt;
    while (index >= 0) {
        switch (const int result = RunMenu(bar, index, event)) {
        case MENU_CANCEL: return MenuChoice{};
        case MENU_NEXT:
        case MENU_PREVIOUS:
            // The old event has done its work; if it were kept, a held button would open the
            // neighbour at once, without the wait for a quick key.
            event = EV_NONE;
            // Goes round the ends: with 4 menus, previous from 0 gives (0 + 3) % 4 = 3.
            index = (index + (result == MENU_NEXT ? 1 : count - 1)) % count;
            break;
        case MENU_REDISPATCH:
            event = NextEvent(Arrows::MovePointer, Chord::Ignored);
            // A release is looked up where it happened, as the pointer may have moved since. Off
            // the labels the index is negative, which ends the loop without a choice.
            index = event == EV_LEFT ? MenuItemHit(bar.items, LastLeftRelease())
                                     : LabelChosenBy(bar, event, PointerPosition());
            break;
        default: return MenuChoice{bar.items[index].commandId, bar.pullDowns[index]->items[result].commandId};
        }
    }
    return MenuChoice{};
}

void MenuSetItemDisabled(int barCommand, int itemCommand, bool disabled, MenuBar& bar) {
    if (MenuItem* item = FindItem(barCommand, itemCommand, bar, 103, 106))
        item->disabled = disabled;
}

void MenuSetItemText(int barCommand, int itemCommand, std::string_view text, MenuBar& bar) {
    // Only the text changes. The item keeps its width, so a label that is too long is cut when it
    // is drawn.
    if (MenuItem* item = FindItem(barCommand, itemCommand, bar, 104, 105))
        item->label = text;
}
