/*
 * Carries out the editing commands: most let the user pick a range, stop without a change if none
 * comes back, and pass it to an edit operation or to PasteTool. The clipboard state lasts from one
 * command to the next and is shared by copying and pasting. Moving and letter drawing use settings
 * of their own and leave it alone.
 */
#include "editor/drawing/edit_commands.h"

#include "editor/characters/char_prompts.h"
#include "editor/characters/char_store.h"
#include "editor/drawing/edit_ops.h"
#include "editor/drawing/paste.h"
#include "editor/drawing/range_picker.h"
#include "framework/dialogs/messages.h"

namespace {

struct ClipboardState {
    std::optional<Bitmap> picture;
    PasteSettings settings;
} clipboard;

}  // namespace

void ResetClipboard() { clipboard = {}; }

// A view into the clipboard's own picture, not to be kept across a copy or a reset, which replace
// it.
std::optional<BitmapView> Clipboard() { return clipboard.picture; }

void CopyToClipboard(EditWindow& window, Source source) {
    const auto range = PickRange(window, source == Source::Erased ? "CUT" : "COPY");
    if (!range)
        return;
    // Copied before anything is changed: when memory runs out, both the old clipboard and the
    // character stay as they were.
    auto copy = EditCopyOut(*range, *window.buffer);
    if (!copy) {
        ShowMessage("Not enough memory to create clipboard of that size");
        return;
    }
    clipboard.picture = std::move(copy);
    // Erasing waits until the clipboard owns the copy. Only this step changes the character, so
    // only a cut saves an undo state.
    if (source == Source::Erased)
        EditEraseBox(*range, *window.buffer, Undo::Save);
}

void PasteCommand(EditWindow& window) {
    if (clipboard.picture)
        PasteTool(window, *clipboard.picture, clipboard.settings);
    else
        ShowMessageWithBeep("You must first copy something to the clipboard before trying to use Paste");
}

void MoveCommand(EditWindow& window) {
    const auto range = PickRange(window, "MOVE TOOL");
    if (!range)
        return;
    PasteSettings settings;
    // Nothing is erased here; PasteTool is told through movedFrom which box the picture came from.
    if (const auto copy = EditCopyOut(*range, *window.buffer))
        PasteTool(window, *copy, settings, {.movedFrom = range});
    else
        ShowMessageWithBeep("Cannot make copy needed to do move due to lack of memory.");
}

void InvertBoxCommand(EditWindow& window) {
    if (const auto range = PickRange(window, "INVERT"))
        EditInvertBox(*range, *window.buffer, Undo::Save);
}

void EraseBoxCommand(EditWindow& window) {
    if (const auto range = PickRange(window, "ERASE"))
        EditEraseBox(*range, *window.buffer, Undo::Save);
}

void BlackenBoxCommand(EditWindow& window) {
    if (const auto range = PickRange(window, "BLACKEN BOX"))
        EditBlackenBox(*range, *window.buffer, Undo::Save);
}

void DrawLetters(EditWindow& window) {
    PasteSettings settings;
    // Settings and placement outlive each letter. The undo mode turns to Keep only after a paste
    // that succeeded, so if the first letter is given up, the next one still saves the state
    // before the word.
    PastePlacement placement;
    for (;;) {
        const Answer<int> code =
            AskChar({.prompt = "Enter letter to draw\n/d4/cor/c\n/d4Press [ESC] to stop drawing letters"});
        if (!code.Entered())
            return;
        const ReadChar letter = ReadCharBitmap(code.value, Messages::Yes);
        // Blank, undefined, oversized or unreadable characters are skipped, and the prompt comes
        // up again.
        if (letter.state != CharState::Ink)
            continue;
        if (!MemoryGranted(letter.dots.bytes.size())) {
            ShowMessage("Could not make buffer for letter");
            return;
        }
        // One undo takes back the whole word.
        if (PasteTool(window, ViewOf(letter.dots), settings, placement))
            placement.undo = Undo::Keep;
    }
}
