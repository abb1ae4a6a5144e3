/*
 * Gives character codes a readable name for messages and lists the characters that pass a test.
 * One helper goes through the whole table and returns the count together with the text, so the
 * list commands can state the number, or that there is none, before they show pages of names.
 */
#include "editor/characters/char_names.h"

#include <functional>

#include "framework/dialogs/choice.h"
#include "framework/dialogs/markup.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/paged_text.h"

namespace {

constexpr int DELETE_CODE = 127;

struct CharList {
    int count = 0;
    std::string text;
};

// The text is ready markup, since the names come from CharName, and it has a space after each
// name.
CharList CharListText(const CharTable& table, const std::function<bool(const CharEntry&)>& listed) {
    CharList list;
    for (int code = 0; code < CHAR_CODES; ++code) {
        if (listed(table[code])) {
            ++list.count;
            list.text += CharName(code) + ' ';
        }
    }
    return list;
}

}  // namespace

std::string CharName(int code) {
    // Adding '@' gives the letter of the control key: code 1 is shown as 1(^A) and code 0 as
    // 0(^@).
    if (code < SPACE_CODE)
        return Format("%d(^%c)", code, code + '@');
    // The character itself may mean something in markup, as the slash of 47(/) does, so the name
    // is escaped.
    if (code < DELETE_CODE)
        return EscapeMarkup(Format("%d(%c)", code, code));
    return code == DELETE_CODE ? "127(DEL)" : Format("%d", code);
}

void ListCharsCommand(const CharTable& table, Listed which, AskFirst ask) {
    const bool defined = which == Listed::Defined;
    const std::string_view word = defined ? "defined" : "undefined";
    const CharList list = CharListText(table, [&](const CharEntry& entry) { return entry.Defined() == defined; });
    if (list.count == 0)
        ShowMessage("There are NO characters %s", word);
    else if (ask == AskFirst::No ||
             AskYesNo(Format("There are %d characters %s in the font.\n/d6Do you wish to see a list of them?",
                             list.count, word)))
        ShowPagedText(list.text, defined ? "/cDEFINED CHARACTERS/c" : "/cUNDEFINED CHARACTERS/c");
}

void ListExtremeChars(const FontSlot& font) {
    // The slot's own extents only ever widen, so they may name bands that no character reaches any more.
    const BandExtents bands = TableBandExtents(font.table);
    const CharList highest = CharListText(
        font.table, [&](const CharEntry& entry) { return entry.HasBitmap() && entry.HighestBand() == bands.highest; });
    const CharList lowest = CharListText(
        font.table, [&](const CharEntry& entry) { return entry.HasBitmap() && entry.LowestBand() == bands.lowest; });
    // Both are zero only when no character has a bitmap; a character that is only an advance does
    // not count.
    if (highest.count == 0 && lowest.count == 0) {
        ShowMessage("Currently, no charcters are defined");
        return;
    }
    const int top = BAND_ROWS * bands.highest, bottom = BAND_ROWS * bands.lowest;
    if (AskYesNo(Format("There are %d characters in the highest rows (%d to %d), and %d characters in the lowest rows "
                        "(%d to %d).\n/d4Do you wish to see a list of them?",
                        highest.count, top, top - 7, lowest.count, bottom - 7, bottom))) {
        ShowPagedText(highest.text, "/cHIGHEST CHARACTERS/c");
        ShowPagedText(lowest.text, "/cLOWEST CHARACTERS/c");
    }
}
