/*
 * Creates, lays out, draws and searches lists of menu items, and runs the loop in which the user
 * picks one. RunItemList feeds events to an ItemList until that gives an index or a menu code. The
 * highlight is an inversion of the item's pixels, so its state is on the screen as well as in
 * current_, and the two must change together. Items have to be laid out and drawn before the loop
 * starts.
 */
#include "framework/dialogs/menu_items.h"

#include <algorithm>

#include "framework/dialogs/box_canvas.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"
#include "framework/screen/brackets.h"

namespace {

// The first item that matches decides, even when it is disabled.
template <class Matches>
int EnabledIndex(std::span<const MenuItem> items, Matches matches) {
    // If two items share a key and the first is disabled, the answer is MENU_CANCEL; the second is
    // not tried.
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() || found->disabled ? MENU_CANCEL : static_cast<int>(found - items.begin());
}

class ItemList {
public:
    ItemList(std::span<const MenuItem> items, const ItemListOptions& options) : items_(items), options_(options) {
        // current_ still stands for no item here, so this only inverts the first one and leaves
        // nothing to undo.
        MenuSelect(items.empty() ? MENU_CANCEL : 0);
    }

    // The result, once there is one.
    std::optional<int> Handle(CommandCode event) {
        switch (event) {
        case EV_NONE:
        case EV_RIGHT_HELD: break;
        case EV_ABORT: return MENU_CANCEL;
        case KEY_ENTER: return current_;
        case EV_LEFT:
            // The flag is used up only by a click on the first item. Once the pointer has gone to
            // another item, a click there chooses it at once.
            if (current_ == 0 && std::exchange(options_.ignoreFirstClick, false))
                break;
            return current_;
        case EV_LEFT_HELD: return FollowPointer();
        case KEY_UP: MenuStep(-1); break;
        case KEY_DOWN: MenuStep(1); break;
        case KEY_LEFT:
        case KEY_RIGHT:
            if (options_.bar)
                return event == KEY_LEFT ? MENU_PREVIOUS : MENU_NEXT;
            break;
        default:
            // With keyEnds an unknown key returns the negative index, and the caller learns the
            // key from lastEvent.
            if (const int index = MenuItemByKey(items_, event); index >= 0 || options_.keyEnds)
                return index;
            ErrorBeep();
        }
        return std::nullopt;
    }

private:
    void MenuSelect(int index) {
        if (index == current_)
            return;
        // Inverting twice restores the pixels, so the old item is cleared by the same call that
        // marks the new one.
        MenuItemInvert(items_, current_);
        current_ = index;
        MenuItemInvert(items_, current_);
    }

    // To the next enabled item in that direction, round the ends.
    void MenuStep(int direction) {
        const int count = static_cast<int>(items_.size());
        // With nothing selected, going up starts from count. In a list of 4 that gives (4 - 1 + 4)
        // % 4 = 3, the last item; going down gives (-1 + 1 + 4) % 4 = 0, the first. At most count
        // steps are made, so a list with every item disabled leaves the selection alone.
        int index = current_ < 0 && direction < 0 ? count : current_;
        for (int step = 0; step < count; ++step) {
            index = (index + direction + count) % count;
            if (!items_[index].disabled) {
                MenuSelect(index);
                return;
            }
        }
    }

    std::optional<int> FollowPointer() {
        // Set up once, at the first held event, and kept until the list is destroyed.
        if (options_.confine && !confinement_)
            confinement_.emplace(UsePointerRange(*options_.confine));
        const Point at = PointerPosition();
        // Selecting comes before the test for the bar, so the highlight is gone when the pointer
        // leaves the items.
        MenuSelect(MenuItemHit(items_, at));
        if (current_ < 0 && options_.bar && options_.bar->Contains(at))
            return MENU_REDISPATCH;
        return std::nullopt;
    }

    std::span<const MenuItem> items_;
    ItemListOptions options_;
    int current_ = MENU_CANCEL;
    std::optional<ScopeGuard> confinement_;
};

}  // namespace

std::vector<MenuItem> MenuItemsCreate(std::string_view labelText, std::string_view hotKeys, int firstId) {
    std::vector<MenuItem> items;
    for (const char hotKey : hotKeys) {
        const std::string_view label = NextToken(labelText, '|');
        if (label.empty())
            return {};
        items.push_back({.label = std::string(label), .hotKey = hotKey, .commandId = firstId++});
    }
    return items;
}

void MenuItemsLayoutAcross(std::span<MenuItem> items, Point corner, int height, int gap) {
    for (MenuItem& item : items) {
        item.rect = RectAt(corner, {TextWidth(item.label.size()) + gap + 1, height});
        corner.x = item.rect.x1;  // neighbours share a column
    }
}

void MenuItemsLayoutDown(std::span<MenuItem> items, Rect first) {
    for (MenuItem& item : items) {
        item.rect = first;
        first = Shifted(first, {0, first.Height()});
    }
}

void MenuItemsDrawLabels(std::span<const MenuItem> items, int xOffset) {
    for (const MenuItem& item : items) {
        const Rect rect = item.rect;
        if (!item.disabled)
            DrawPlainText({rect.x0 + xOffset, rect.y0 + (rect.Height() - CHAR_CELL) / 2},
                          item.label.substr(0, (rect.Width() - xOffset) / CHAR_CELL));
    }
}

void MenuItemInvert(std::span<const MenuItem> items, int index) {
    // A negative index is accepted as no item, which lets MenuSelect pass current_ unchecked.
    if (index >= 0 && !items[index].disabled)
        FillRectHidden(items[index].rect, FILL_INVERT);
}

int MenuItemHit(std::span<const MenuItem> items, Point at) {
    return EnabledIndex(items, [at](const MenuItem& item) { return item.rect.Contains(at); });
}

int MenuItemByKey(std::span<const MenuItem> items, CommandCode key) {
    // An idle event matches no item, whatever keys the items hold.
    if (key == EV_NONE)
        return MENU_CANCEL;
    return EnabledIndex(items, [key](const MenuItem& item) { return item.hotKey == key || item.hotKey2 == key; });
}

ItemListResult RunItemList(std::span<const MenuItem> items, const ItemListOptions& options) {
    ItemList list(items, options);
    for (CommandCode event = options.firstEvent;; event = NextEvent(Arrows::AreKeys))
        if (const auto index = list.Handle(event))
            return {*index, event};
}
