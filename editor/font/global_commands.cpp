/*
 * Changes the widths and sidebearings of a range of characters, or deletes them. Both bearing
 * commands ask for the range, read the old measures through SpacingOf and write the new ones
 * through SetBearings. Those two look for a working copy first and use the font's table when there
 * is none, so edits not yet stored are respected. Deletion works on the table itself and then
 * reloads the buffers from it.
 */
#include "editor/font/global_commands.h"

#include <cstdint>

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_names.h"
#include "editor/characters/char_prompts.h"
#include "editor/characters/char_store.h"
#include "editor/font/working_font.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/render.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/paged_text.h"
#include "framework/dialogs/prompts.h"

namespace {

// Bounds a bearing on both sides; a negative one lets the ink reach outside the cell.
constexpr int LARGEST_BEARING = 800;

// A character's measures across, from its buffer when it is open.
struct Spacing {
    int left = 0, width = 0, right = 0;
    bool defined = false;

    int Advance() const { return left + width + right; }
};

// The table stores no right bearing, so it is what the advance leaves over: advance 20, left 2 and
// width 15 give 3.
Spacing SpacingOf(int code) {
    const CharEntry& entry = WorkingFont().Table()[code];
    EditBuffer* open = FindWorkingCopy(code);
    if (!open)
        return {entry.leftOffset, entry.width, entry.advance - entry.width - entry.leftOffset, entry.Defined()};
    // The ink has to be measured afresh before its width is read.
    EditRecomputeInk(*open);
    Spacing spacing{open->leftBearing, EditInkSize(*open).width, open->rightBearing};
    // A character that so far exists only in its buffer counts as defined once it has ink or any
    // advance.
    spacing.defined = entry.Defined() || open->HasInk() || spacing.Advance() != 0;
    return spacing;
}

// A plain cast would wrap: 40000 becomes 32767 here instead of a negative number.
int16_t Saturated(int value) { return static_cast<int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX)); }

// With a working copy the table is left alone and the copy is marked as modified. Otherwise the
// table takes the new measures, and a buffer open on the character still gets them below, so that
// the two agree.
void SetBearings(int code, int left, int right) {
    if (EditBuffer* copy = FindWorkingCopy(code)) {
        copy->modified = true;
    } else {
        CharEntry& entry = WorkingFont().Table()[code];
        entry.leftOffset = Saturated(left);
        entry.advance = Saturated(left + entry.width + right);
    }
    if (EditBuffer* open = FindEditBuffer(code)) {
        open->leftBearing = left;
        open->rightBearing = right;
    }
    WorkingFont().modified = true;
}

// The cell's guide columns have moved.
void RedrawBearingViews(CharRange range) {
    // Windows without guidelines show no columns that could have moved.
    for (EditWindow* window : WindowTable())
        if (window->guidelinesOn && window->buffer->code >= range.first && window->buffer->code <= range.last)
            RedrawWindow(*window);
}

// The change runs with the box up, and the windows follow once it is gone.
void ChangeBearings(FormatText<const char*> prompt, std::optional<int> defaultCode, void (*change)(CharRange)) {
    // Declared outside the block because it is needed after the box has closed. It is set even
    // when a later question is aborted, and the windows are then redrawn unchanged.
    std::optional<CharRange> range;
    {
        const auto dialog = BeginDialog();
        range = AskCharRange(prompt, defaultCode);
        if (range)
            change(*range);
    }
    if (range)
        RedrawBearingViews(*range);
}

// An odd dot is given to the left side, or taken from it.
void CentreInWidth(int advance, CharRange range) {
    for (int code = range.first; code <= range.last; ++code) {
        const Spacing old = SpacingOf(code);
        // Gaps in a range stay undefined, but a single character asked for by itself gets the
        // width even if it is empty.
        if (!old.defined && range.first != range.last)
            continue;
        const int growth = advance - old.Advance();
        // Half the growth, rounded away from zero. With left 2, width 15 and right 3, a new
        // advance of 25 gives left 5 and right 5, while 15 gives left -1 and right 1. No growth
        // leaves left as it was.
        const int left = old.left + (growth > 0 ? growth + 1 : growth - 1) / 2;
        // The right side takes the remainder, so the sum is exactly the advance despite the
        // rounding.
        SetBearings(code, left, advance - old.width - left);
    }
}

void AskAndSetWidth(CharRange range) {
    std::string list = "/cCURRENT WIDTHS/c\n/d4";
    int widest = 0;
    for (int code = range.first; code <= range.last; ++code) {
        const int advance = SpacingOf(code).Advance();
        list += Format("%s:%d ", CharName(code), advance);
        widest = std::max(widest, advance);
    }
    ShowPagedText(list);
    const std::string prompt = Format(
        "Enter new fixed width for all characters in range\n/d4(Default %d -- the widest character in range)", widest);
    Answer<int> width;
    // The advance is stored in 16 bits. An empty answer or an abort counts as 0 here and ends the
    // loop.
    while ((width = PromptNumber(prompt, NumberKind::Unsigned)).ValueOr(0) > INT16_MAX)
        ShowMessage("Value entered was out of range");
    // An empty answer takes the widest advance, so no character in the range gets narrower.
    if (!width.Aborted())
        CentreInWidth(width.ValueOr(widest), range);
}

std::optional<std::pair<int, int>> AskBearings(CharRange range) {
    Spacing last;
    // The defaults come from the last defined character of the range, or are 0 when there is none.
    for (int code = range.first; code <= range.last; ++code)
        if (const Spacing spacing = SpacingOf(code); spacing.defined)
            last = spacing;
    const auto question = [](const char* side, int byDefault) {
        return NumberQuestion{.prompt = Format("Enter new value for %s sidebearing", side),
                              .min = -LARGEST_BEARING,
                              .max = LARGEST_BEARING,
                              .byDefault = byDefault};
    };
    return AskNumberPair(question("left", last.left), question("right", last.right));
}

void AskAndSetBearings(CharRange range) {
    const auto bearings = AskBearings(range);
    if (!bearings)
        return;
    const auto [left, wantedRight] = *bearings;
    for (int code = range.first; code <= range.last; ++code) {
        const Spacing old = SpacingOf(code);
        // An undefined character is changed only when a buffer is open on it.
        if (!old.defined && !FindEditBuffer(code))
            continue;
        // Keeps the advance from falling below zero: with width 10 and left -4, a wanted right of
        // -8 becomes -6. This is worked out for each character, since the widths differ.
        const int right = std::max(wantedRight, -(old.width + left));
        SetBearings(code, left, right);
        if (right != wantedRight)
            ShowMessageWithBeep(
                "Total width of character %d would be less than zero.\n/d2Changing right sidebearing to %d", code,
                right);
    }
}

}  // namespace

void SetWidthCommand(std::optional<int> defaultCode) {
    ChangeBearings("Enter %s character to set width for", defaultCode, AskAndSetWidth);
}

void SidebearingsCommand(std::optional<int> defaultCode) {
    ChangeBearings("Enter %s character in range to change sidebearings", defaultCode, AskAndSetBearings);
}

void DeleteCharsCommand() {
    const auto range = AskCharRange("Enter %s character to delete from font, or abort", std::nullopt);
    if (!range)
        return;
    for (int code = range->first; code <= range->last; ++code)
        WorkingFont().Table()[code] = {};
    WorkingFont().modified = true;
    // Must follow the clearing of the table, from which the open buffers are loaded again.
    ReloadEditBuffers(range->first, range->last);
    UpdateGuidelinesForRange(range->first, range->last, Redraw::Yes);
}
