/*
 * Runs a framed list from which one item is chosen by cursor keys, typing or mouse, and lends its
 * drawing and scrolling to other screens. RunListMenu repeats the same round: draw, read the
 * input, move the selection, then judge a click or a key. MoveSelection keeps the selection and
 * the scroll position in step, so each new selection passes through it. An empty result from
 * JudgeButtons or HandleKey means that the menu goes on. The menu works on its own copy of the
 * list, so its scrolling and typed prefix end with it.
 */
#include "installer/menu/list_menu.h"

#include <algorithm>

#include "platform/text.h"

namespace {

constexpr char THUMB_AT_END = '\xB4', THUMB_BETWEEN = '\xB5';
constexpr size_t LONGEST_PREFIX = 10;

// The terminal's pointer cannot be held inside the list. Beyond an edge it only brings hidden items in, so that it can
// rest anywhere else without disturbing the selection.
int ItemUnderPointer(const ListWindow& list, int selected, int row, int rowsMoved) {
    // Rows count from the first inner one, y0 + 1: with y0 = 6, first = 3 and row = 9 the item is
    // 3 + 9 - 6 - 1 = 5.
    const int last = list.first + list.Rows() - 1;
    const int item = list.first + row - list.frame.y0 - 1;
    // Goes back no further than the pointer has moved: with first = 5 and two rows upward, item 3
    // is the limit, however far above the list the pointer stands.
    if (item < list.first)
        return rowsMoved < 0 && list.first > 0 ? std::max(item, list.first + rowsMoved) : selected;
    if (item > last)
        return rowsMoved > 0 && last < list.Count() - 1 ? std::min(item, last + rowsMoved) : selected;
    // In a list shorter than its frame this can lie past the last item; MoveSelection clamps it.
    return item;
}

std::optional<MenuEnd> JudgeButtons(int buttons, ButtonMode mode) {
    // Relies on the order of ButtonMode: the modes that cancel must stay last.
    if (buttons == BOTH_BUTTONS && mode >= ButtonMode::LeftOrCancel)
        return MenuEnd::Esc;
    const auto enterIf = [](bool chosen) { return chosen ? std::optional(MenuEnd::Enter) : std::nullopt; };
    switch (mode) {
    case ButtonMode::Left:
    case ButtonMode::LeftOrCancel: return enterIf(buttons & LEFT_BUTTON);
    case ButtonMode::Right:
    case ButtonMode::RightOrCancel: return enterIf(buttons & RIGHT_BUTTON);
    case ButtonMode::Both: return enterIf(buttons == BOTH_BUTTONS);
    case ButtonMode::Single: return enterIf(buttons != BOTH_BUTTONS);
    // Any and SingleOrCancel end here. For the latter, both buttons together have already given
    // Esc, so a single one is left.
    default: return MenuEnd::Enter;
    }
}

template <class Test>
std::optional<int> FindItem(const ListWindow& list, Test test) {
    const auto found = std::ranges::find_if(list.items, test);
    return found == list.items.end() ? std::nullopt : std::optional<int>(found - list.items.begin());
}

// The first capital counts wherever it stands, so 'x' finds "eXit". When items share a capital,
// the first of them wins.
std::optional<int> ItemWithHotKey(const ListWindow& list, char typed) {
    return FindItem(list, [typed](const std::string& item) {
        const auto capital = std::ranges::find_if(item, IsUpper);
        return capital != item.end() && *capital == ToUpper(typed);
    });
}

// Adds the character to the prefix; when no item begins so, it starts a new one.
std::optional<int> ItemWithPrefix(const ListWindow& list, std::string& prefix, char typed) {
    // After "VG", an 'x' tries "VGX" and then "X" alone. A prefix of LONGEST_PREFIX characters is
    // tried unchanged, so further typing keeps the item already found.
    for (const std::string& tried : {prefix.size() < LONGEST_PREFIX ? prefix + typed : prefix, std::string(1, typed)}) {
        prefix = UppercaseString(tried);
        if (const auto item = FindItem(list, [&](auto& text) { return UppercaseString(text).starts_with(prefix); }))
            return item;
    }
    prefix.clear();
    return std::nullopt;
}

struct Menu {
    ListWindow list;
    MenuStyle style;
    int selected;
    std::string prefix;
};

// The list is passed apart from the menu, so that a parallel list gets the same colours and the
// bar on the same item.
void DrawMenuList(const ListWindow& list, const Menu& menu) {
    DrawFrame(list.frame, FrameKind::Single, menu.style.normal);
    DrawListLines(list, menu.style.normal);
    HighlightRow(list.LineOf(menu.selected), menu.style.highlight);
}

std::optional<MenuEnd> HandleKey(Menu& menu, int key) {
    switch (key) {
    case KEY_ENTER: return MenuEnd::Enter;
    case KEY_ESC: return MenuEnd::Esc;
    case KEY_TAB: return MenuEnd::Tab;
    }
    if (key < ' ' || key > '~' || menu.style.kind == MenuKind::Plain)
        return std::nullopt;
    const bool hot = menu.style.kind == MenuKind::HotKeys;
    const char typed = static_cast<char>(key);
    const auto item = hot ? ItemWithHotKey(menu.list, typed) : ItemWithPrefix(menu.list, menu.prefix, typed);
    // The empty input moves nothing by itself; the call scrolls the found item into view.
    menu.selected = MoveSelection(menu.list, item.value_or(menu.selected), {});
    return hot && item ? std::optional(MenuEnd::Enter) : std::nullopt;
}

}  // namespace

void DrawListLines(const ListWindow& list, Attribute attribute) {
    // Goes through the rows, not the items, so a short list is filled up with empty texts and
    // `items` is not read past its end.
    for (int item = list.first; item < list.first + list.Rows(); ++item)
        DrawTextClipped(item < list.Count() ? list.items[item] : "", list.LineOf(item), attribute);
}

void ScrollThumb(const ListWindow& list, int item, Attribute attribute) {
    // Scales the item to a row: of 30 items in 10 rows, item 15 gives row 5 and item 29 gives 29 *
    // 10 / 30 = 9, the last one.
    if (list.Count() > list.Rows())
        PutCell({list.frame.x0, InnerLine(list.frame, item * list.Rows() / list.Count()).row},
                item == 0 || item == list.Count() - 1 ? THUMB_AT_END : THUMB_BETWEEN, attribute);
}

int MoveSelection(ListWindow& list, int selected, const UserInput& input) {
    if (input.pointer)
        selected = ItemUnderPointer(list, selected, input.pointer->y, input.pointerRows);
    selected = std::clamp(selected + input.step.y, 0, list.Count() - 1);
    // Scrolls only as far as needed: with 5 rows and first = 0, item 7 makes first 3 and so lands
    // on the last row. An item already in view leaves `first` alone.
    list.first = std::clamp(list.first, selected - list.Rows() + 1, selected);
    return selected;
}

MenuResult RunListMenu(int& selected, ListWindow list, MenuStyle style, std::optional<ListWindow> parallel) {
    const auto restore = SaveScreenRect(parallel ? Union(list.frame, parallel->frame) : list.frame);
    Menu menu{std::move(list), style};
    menu.selected = MoveSelection(menu.list, selected, {});
    for (;;) {
        DrawMenuList(menu.list, menu);
        ScrollThumb(menu.list, menu.selected, style.normal);
        if (parallel) {
            parallel->first = menu.list.first;
            DrawMenuList(*parallel, menu);
        }
        const UserInput input = ReadInput(menu.list.PageSize());
        menu.selected = MoveSelection(menu.list, menu.selected, input);
        // A click takes precedence: a key in the same input is not looked at.
        const auto end = input.buttons ? JudgeButtons(input.buttons, style.buttonMode) : HandleKey(menu, input.key);
        if (end == MenuEnd::Esc)
            return {*end};
        // Tab hands the selection back just as Enter does.
        if (end) {
            selected = menu.selected;
            return {*end, input.buttons};
        }
    }
}
