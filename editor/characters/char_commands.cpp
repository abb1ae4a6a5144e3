/*
 * Moves characters between their buffers and the working font, and carries out the commands that
 * switch, renumber, resize or shift a whole buffer. Loading clears the buffer, reads the character
 * and lays its ink into the raster; saving reads the buffer back and stores it only when the
 * modified flag is set. Commands that replace a buffer's content save it first or ask. A buffer's
 * range says which coordinates its raster covers, so whatever moves it must keep the ink box, the
 * undo and the windows' shown areas in step before drawing.
 */
#include "editor/characters/char_commands.h"

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_names.h"
#include "editor/characters/char_prompts.h"
#include "editor/characters/char_store.h"
#include "editor/drawing/undo.h"
#include "editor/font/image_commands.h"
#include "editor/font/working_font.h"
#include "editor/windows/frame.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/render.h"
#include "editor/windows/view.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"

namespace {

void ReportBlankCopy(std::string_view reason) {
    ShowMessage("%s%s  %s", "/cCOPY CHARACTER/c\n/d4", reason,
                "You have a blank bitmap to work with.  Edit a new character if you do not wish to change this one.");
}

void PutChar(const CharBitmap& character, EditBuffer& buffer) {
    const Size size = character.dots.size;
    // The second argument is the bottom row, worked out from the top one. If the top lies 9 rows
    // above BASELINE_FILE_ROW and the height is 10, the ink fills rows 0 to 9. ReadFromBuffer does
    // the reverse.
    PlaceInk(size, character.topRow - BASELINE_FILE_ROW - size.height + 1, buffer);
    CopyRowsToBuffer(buffer, character.dots.bytes);
    buffer.leftBearing = buffer.rightBearing = 0;
    EditRecomputeInk(buffer);
    // A stored bitmap may have blank columns at its sides. They join the bearings, so that the advance stays.
    buffer.leftBearing = character.left + (buffer.HasInk() ? buffer.ink.x0 : 0);
    // A bitmap 10 wide with bearings 1 and 3 and ink in columns 2 to 7 gets bearings 3 and 5
    // around 6 columns of ink; the advance is 14 both ways.
    buffer.rightBearing = character.right + (buffer.HasInk() ? size.width - 1 - buffer.ink.x1 : 0);
}

// None when the user gives up. The buffer's own code is an answer too.
std::optional<int> AskNewNumber(const EditBuffer& buffer) {
    const std::string prompt = Format(
        "/cRENUMBER CHAR/c\n/d4Enter new character value for current work in %s\n/d4[R]/l5View list of undefined "
        "characters",
        CharName(buffer.code));
    for (;;) {
        const Answer<int> answer =
            AskChar({.prompt = prompt, .byDefault = buffer.code, .base = buffer.code, .allowRight = true});
        if (answer.Aborted())
            return std::nullopt;
        // Giving up has been dealt with above, so an answer without a character is the right
        // button here. The list is shown and the question comes again.
        if (!answer.Entered())
            ListCharsCommand(WorkingFont().Table(), Listed::Undefined, AskFirst::No);
        else if (answer.value == buffer.code || !FindEditBuffer(answer.value))
            return answer.value;
        else
            ShowMessageWithBeep(
                "/d4/cRENUMBER CHAR/c\n/d4Character %d is currently being edited.\n/d4You cannot renumber to a "
                "character being edited.",
                answer.value);
    }
}

Status StoreBuffer(EditBuffer& buffer) {
    const auto shown = DialogShow();
    DialogSetText(Format("\n\n/cSaving character %d .../c", buffer.code));
    // This finds the buffer by its code, so the code to store under must be set already. The
    // modified flag matters too: without it FindWorkingCopy could pass over a blank buffer and
    // read the font.
    const ReadChar character = ReadCharBitmap(buffer.code, Messages::No);
    const Status status = StoreCharBitmap(buffer.code, character, WhenEmpty::Undefine);
    if (Succeeded(status))
        NotePictureCharStored(buffer);
    // Abandoned gets no message here, because StoreCharBitmap has already shown one.
    if (status == Status::WriteError)
        ShowMessage("Ran out of disk space trying to save %s.  To save work, make an image on another disk",
                    CharName(buffer.code));
    return status;
}

}  // namespace

// Whatever the buffer held is dropped without a question, so callers save or ask first. After a
// failed load the buffer still carries the code but is blank and unmodified, which is the state
// that FindWorkingCopy looks for.
bool LoadEditBuffer(EditBuffer& buffer, int code) {
    if (!CheckTag(buffer, 2000))
        return false;
    const auto busy = UsePointerShape(BUSY_POINTER);
    ForgetUndo(buffer);
    // While the buffer holds no code, the character comes from the font and not from the buffer itself.
    buffer.code = NO_CODE;
    const ReadChar character = ReadCharBitmap(code, Messages::No);
    buffer.code = code;
    buffer.modified = false;
    // These bearings stand when the load fails below. PutChar works out its own from the ink.
    buffer.leftBearing = character.left;
    buffer.rightBearing = character.right;
    ClearEditBuffer(buffer);
    SetDefaultOrigin(buffer);

    const Size size = character.size;
    bool loaded = false;
    if (character.state == CharState::ReadError) {
        ShowMessage("Error reading %s from working font", CharName(code));
    } else if (character.state == CharState::TooLarge) {
        ReportBlankCopy(Format("%s is %d by %d, which is too large to edit.", CharName(code), size.width, size.height));
    } else if (EnsureBufferSize(size, buffer, KeepInk::No) != Fit::Fits) {
        ReportBlankCopy("Not enough memory left to make copy of character.");
    } else {
        PutChar(character, buffer);
        loaded = true;
    }
    NotePictureCharOpened(buffer);
    return loaded;
}

Status SaveEditBuffer(EditBuffer& buffer) {
    if (!CheckTag(buffer, 2002))
        return Status::Abandoned;
    // This also keeps the blank left by a failed load from replacing the real character in the
    // font.
    if (!buffer.modified)
        return Status::Done;
    if (const Status status = StoreBuffer(buffer); !Succeeded(status))
        return status;
    // The flags change only after the store has worked. The unsaved work has then moved from the
    // buffer to the font, which itself still has to be written to a file.
    buffer.modified = false;
    WorkingFont().modified = true;
    UndoOwnerSaved(buffer);
    NoteCharSize(EditInkSize(buffer));
    UpdateGuidelinesForRange(buffer.code, buffer.code, MainDialogBox().showCount == 0 ? Redraw::Yes : Redraw::No);
    return Status::Done;
}

void EditForget(EditBuffer& buffer) {
    if (buffer.modified && AskYesNo("/d4/cFORGET CHANGES/c\n/d4Are you sure you wish to lose all work done on this "
                                    "character since last save?"))
        ReloadEditBuffers(buffer.code, buffer.code);
}

bool ViewOtherChar(EditBuffer& buffer, std::optional<int> code) {
    if (!CheckTag(buffer, 2003))
        return false;
    if (!code) {
        const Answer<int> answer =
            AskChar({.prompt = Format("Enter character to view instead of %s", CharName(buffer.code)),
                     .byDefault = buffer.code,
                     .base = buffer.code,
                     .otherFont = true});
        if (!answer.Entered())
            return false;
        code = answer.value;
    }
    // Comes before the comparison of codes, so choosing the same character again saves it. A
    // failed save ends the command, since the buffer is about to be overwritten or freed.
    if (!Succeeded(SaveEditBuffer(buffer)))
        return false;
    if (*code == buffer.code)
        return true;

    // A copy, because MergeEditBuffers frees the buffer together with its list. The buffer must
    // not be touched after the merge.
    const std::vector<EditWindow*> windows = buffer.views;
    if (EditBuffer* open = FindEditBuffer(*code))
        MergeEditBuffers(buffer, *open);
    else
        LoadEditBuffer(buffer, *code);
    for (EditWindow* window : windows)
        RecentreWindow(*window, Redraw::Yes);
    return true;
}

void EditRenumber(EditBuffer& buffer) {
    {
        // The inner block ends the dialog before the windows show the new code.
        const auto dialog = BeginDialog();
        const auto code = AskNewNumber(buffer);
        if (!code)
            return;
        // The code and the flag are set before the save, which stores under the buffer's current
        // code and skips an unmodified buffer. Going from 65 to 66 writes entry 66 and leaves the
        // font's entry 65 alone. If the save fails, both are put back.
        const int oldCode = std::exchange(buffer.code, *code);
        const bool wasModified = buffer.modified;
        buffer.modified |= *code != oldCode;
        if (!Succeeded(SaveEditBuffer(buffer))) {
            buffer.code = oldCode;
            buffer.modified = wasModified;
        }
    }
    for (const EditWindow* window : buffer.views)
        ShowCharacterCode(*window);
}

bool ChangeBitmapSize(EditBuffer& buffer) {
    // The ink box must be up to date, because its size is the lower limit in the prompt.
    EditRecomputeInk(buffer);
    const auto size = AskBitmapSize(buffer.BitmapSize(), EditInkSize(buffer));
    if (!size)
        return true;
    if (!ResizeEditBuffer(*size, buffer, KeepInk::Yes))
        return false;
    RedrawBitmapWindows(buffer);
    return true;
}

bool ResizeEditBuffer(Size size, EditBuffer& buffer, KeepInk keep) {
    // Copied out before the raster changes, since the row length may change and the dots are then
    // laid out differently.
    const DotRows ink = CopyInkToRows(buffer);
    const int bytesPerRow = BytesForDots(size.width);
    if (8 * bytesPerRow < ink.size.width || size.height < ink.size.height) {
        ShowMessageWithBeep("Program error -- change size dimensions too small");
        return false;
    }
    if (!RasterResize(size.height, bytesPerRow, *buffer.raster))
        return false;

    // The ink is laid out anew from column 0, and whatever refers to its old columns goes with it.
    const Rect oldRange = buffer.range;
    const Point inkShift{buffer.HasInk() ? -buffer.ink.x0 : 0, 0};
    PlaceInk(ink.size, buffer.ink.y0, buffer);
    UndoRangeChanged(buffer, oldRange, inkShift);
    NotePictureCharShifted(buffer, inkShift.x);
    // The shown area moves with the ink. If the ink started at column 12, both move by -12, and
    // the ink keeps its place in the window.
    for (EditWindow* window : buffer.views)
        window->shown = Shifted(window->shown, inkShift);
    if (keep == KeepInk::Yes && !ink.Empty()) {
        CopyRowsToBuffer(buffer, ink.bytes);
        EditRecomputeInk(buffer);
    }
    return true;
}

void ShiftCoordinateRange(Point by, EditBuffer& buffer) {
    if (by == Point{})
        return;
    EditRecomputeInk(buffer);
    const Rect oldRange = buffer.range;
    RasterScrollVertical(by.y, *buffer.raster);
    RasterScrollHorizontal(by.x, *buffer.raster);
    // The range moves against the scroll, so that a dot keeps its coordinates. With a shift of 3
    // columns, a range of columns 0 to 63 becomes -3 to 60.
    buffer.range = Shifted(oldRange, Point{} - by);
    // Must come before the ink is recomputed, while the box still describes the ink before the
    // scroll. In the example above, ink in columns 50 to 62 would lose its last two.
    const bool inkLost = buffer.HasInk() && Intersection(buffer.ink, buffer.range) != buffer.ink;
    EditRecomputeInk(buffer);
    UndoRangeChanged(buffer, oldRange);

    // Moving blank space alone does not change the character, so only lost ink marks it as
    // modified.
    buffer.modified |= inkLost;
    if (inkLost)
        RedrawViews(buffer);
    else
        RedrawBitmapWindows(buffer);
}

void ShiftBaseline(int rows, EditBuffer& buffer) {
    if (!CheckTag(buffer, 2004))
        return;
    SaveUndo(buffer);
    // The raster is not touched; only the coordinates move. Ink in rows 0 to 9 shifted by 2 is in
    // rows 2 to 11. The shown areas move along, so the dots stay put in the windows while the
    // baseline moves.
    buffer.range = Shifted(buffer.range, {0, rows});
    buffer.ink = Shifted(buffer.ink, {0, rows});
    buffer.modified = true;
    for (EditWindow* window : buffer.views)
        window->shown = Shifted(window->shown, {0, rows});
    RedrawBitmapWindows(buffer);
}
