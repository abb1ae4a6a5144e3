/*
 * Keeps the open characters in one table of owned buffers and links each to the windows that show
 * it. A command first makes a fresh buffer, then settles which character is wanted, and last
 * either moves the fresh buffer into the table or reuses the one that already holds the code, so a
 * code is not opened twice. When the last window lets go of a buffer, it is saved and then erased.
 * The same table carries the size for new bitmaps and the largest character size, which the size
 * prompt shows as a hint.
 */
#include "editor/characters/buffer_table.h"

#include <algorithm>

#include "editor/characters/char_commands.h"
#include "editor/characters/char_names.h"
#include "editor/characters/char_prompts.h"
#include "editor/drawing/undo.h"
#include "editor/font/image_commands.h"
#include "editor/font/measures.h"
#include "editor/font/working_font.h"
#include "editor/shell/life_cycle.h"
#include "editor/windows/view.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/prompts.h"
#include "framework/hooks.h"

namespace {

constexpr Size EMPTY_FONT_BITMAP{320, 320};
constexpr Size SMALLEST_BITMAP{50, 50};
// A new bitmap is this much larger than the font's largest character.
constexpr int SPARE_DOTS = 40;

// Windows keep plain pointers to the buffers. These stay valid while the vector grows or erases
// other elements, because its elements are owning pointers and not the buffers themselves.
struct BufferTable {
    std::vector<Owned<EditBuffer>> buffers;
    Size defaultSize = EMPTY_FONT_BITMAP;
    // Zero on either side means that no largest character is known, and AskBitmapSize then leaves
    // out the hint.
    Size largestChar;
} table;

bool TableFull() { return table.buffers.size() == MAX_EDIT_BUFFERS; }

// Null has two causes, a full table and a failed creation. AskCharToEdit tells them apart by
// testing TableFull. The new buffer is not in the table yet, so it simply goes away if the user
// gives up.
Owned<EditBuffer> NewEditBuffer() { return TableFull() ? nullptr : EditBufferCreate(table.defaultSize); }

// Undo and the picture code are told first, while the buffer still exists. The erase destroys it,
// so the caller's reference must not be used afterwards.
void FreeEditBuffer(EditBuffer& buffer) {
    ForgetUndo(buffer);
    NotePictureBufferFreed(buffer);
    std::erase_if(table.buffers, [&](const auto& each) { return each.get() == &buffer; });
}

// Sets both directions of the link. It does not take the window out of the views of an earlier
// buffer; the caller has to do that.
void ViewListAdd(EditWindow& window, EditBuffer& buffer) {
    buffer.views.insert(buffer.views.begin(), &window);
    window.buffer = &buffer;
}

// The buffer that holds the code, else the fresh one with the character loaded into it.
EditBuffer* GetEditBuffer(int code, Owned<EditBuffer> fresh) {
    // Comes before the test for room, so that an open character can be had even when the table is
    // full. An unused fresh buffer is freed on return.
    if (EditBuffer* open = FindEditBuffer(code))
        return open;
    // No return is needed here: with a full table NewEditBuffer gave nothing, so the next test
    // ends the call. A code given by the caller can lead here, since AskCharToEdit passes it on
    // without a test for room.
    if (TableFull())
        ShowMessageWithBeep("The maximum number of bitmaps are already in memory.");
    if (!fresh)
        return nullptr;
    EditBuffer& buffer = *table.buffers.emplace_back(std::move(fresh));
    // The result is not looked at. If the character cannot be read, the buffer stays in the table
    // as a blank bitmap under this code.
    LoadEditBuffer(buffer, code);
    return &buffer;
}

std::optional<int> AskLoadedChar(std::string prompt) {
    for (;;) {
        const Answer<int> answer = AskChar({.prompt = prompt});
        if (!answer.Entered())
            return std::nullopt;
        if (FindEditBuffer(answer.value))
            return answer.value;
        prompt = "That character is not loaded in memory.  You must choose a character that is in memory or abort.";
    }
}

// Without a fresh buffer only a character that is open already can be chosen.
std::optional<int> AskCharToEdit(std::optional<int> code, bool haveFresh, std::string prompt, int base) {
    // Stands before the test of the given code: with neither a fresh buffer nor an open one, no
    // code could be edited.
    if (!haveFresh && table.buffers.empty()) {
        ShowMessageWithBeep("There is not enough memory to edit a character.  Try using a smaller bitmap size.");
        return std::nullopt;
    }
    if (code)
        return code;
    // Tested before haveFresh, because a full table also means no fresh buffer and would otherwise
    // be reported as a lack of memory.
    if (TableFull())
        return AskLoadedChar(
            "You have already created the maximum number of bitmaps.  You must select a character that is already "
            "loaded.");
    if (!haveFresh)
        return AskLoadedChar(
            "There is not enough memory to create a new bitmap.  You must select a character that is already loaded.");
    const Answer<int> answer = AskChar({.prompt = std::move(prompt), .base = base, .otherFont = true});
    return answer.Entered() ? std::optional(answer.value) : std::nullopt;
}

}  // namespace

std::vector<EditBuffer*> EditBuffers() {
    std::vector<EditBuffer*> buffers;
    buffers.reserve(table.buffers.size());
    for (const auto& buffer : table.buffers)
        buffers.push_back(buffer.get());
    return buffers;
}

EditBuffer* FindEditBuffer(int code) {
    for (const auto& buffer : table.buffers)
        if (buffer->code == code)
            return buffer.get();
    return nullptr;
}

EditBuffer* FindWorkingCopy(int code) {
    EditBuffer* open = FindEditBuffer(code);
    // A blank, unmodified buffer whose font entry has a bitmap is taken for the remains of a
    // failed load, and null sends the caller to the font. A modified blank is still returned,
    // since its emptiness is unsaved work.
    const bool standsIn = open && !open->modified && !open->HasInk() && WorkingFont().Table()[code].HasBitmap();
    return standsIn ? nullptr : open;
}

void DestroyEditBufferTable() { table = {}; }

EditBuffer* EditCharForNewWindow(std::optional<int> code, EditWindow& window) {
    // Made before the question, because whether there is a fresh buffer decides which characters
    // may be chosen.
    auto fresh = NewEditBuffer();
    code = AskCharToEdit(code, fresh != nullptr, "Enter new character to edit", 0);
    EditBuffer* buffer = code ? GetEditBuffer(*code, std::move(fresh)) : nullptr;
    if (buffer)
        ViewListAdd(window, *buffer);
    return buffer;
}

// The window must have a buffer. While another window shows it too, this only unlinks, and unsaved
// changes stay with the other window. The save comes before the unlinking, so that a failure
// leaves the links whole.
bool ReleaseEditBuffer(EditWindow& window) {
    EditBuffer& buffer = *window.buffer;
    if (buffer.views.size() == 1 && !Succeeded(SaveEditBuffer(buffer)))
        return false;
    std::erase(buffer.views, &window);
    window.buffer = nullptr;
    if (buffer.views.empty())
        FreeEditBuffer(buffer);
    return true;
}

// The two must be different buffers, or the loop would add to the list that it walks.
// ViewOtherChar makes sure by returning early when the code stays the same.
void MergeEditBuffers(EditBuffer& from, EditBuffer& into) {
    for (EditWindow* window : from.views) {
        window->buffer = &into;
        into.views.push_back(window);
    }
    FreeEditBuffer(from);
}

void SingleViewNewChar(EditWindow& window) {
    if (!CheckTag(window, 4111))
        return;
    EditBuffer& old = *window.buffer;
    auto fresh = NewEditBuffer();
    const auto code = AskCharToEdit(
        std::nullopt, fresh != nullptr,
        Format("Enter character to view instead of %s in window %d", CharName(old.code), window.number + 1), old.code);
    if (!code || *code == old.code)
        return;
    // With no other window on the old buffer, ViewOtherChar saves it and reuses it or merges it
    // away, so the fresh one is given up first. Otherwise the old buffer lives on with its
    // changes, and only this window moves.
    if (old.views.size() == 1) {
        fresh.reset();
        ViewOtherChar(old, code);
    } else if (EditBuffer* buffer = GetEditBuffer(*code, std::move(fresh))) {
        std::erase(old.views, &window);
        ViewListAdd(window, *buffer);
        RecentreWindow(window, Redraw::Yes);
    }
}

Status SaveAllEditBuffers() {
    Status first = Status::Done;
    const auto shown = DialogShow();
    // A failure does not stop the loop: results of Done, WriteError and Abandoned return
    // WriteError, with the third buffer tried as well.
    for (const auto& buffer : table.buffers)
        if (const Status status = SaveEditBuffer(*buffer); Succeeded(first) && !Succeeded(status))
            first = status;
    return first;
}

void ReloadEditBuffers(int first, int last) {
    for (const auto& buffer : table.buffers) {
        if (buffer->code < first || buffer->code > last)
            continue;
        // Unsaved changes in the buffer are dropped here, so the caller must have settled that
        // with the user. Both ends of the range are included.
        LoadEditBuffer(*buffer, buffer->code);
        RedrawViews(*buffer);
    }
}

UnsavedChanges UnsavedWork() {
    const auto changed = std::ranges::find_if(table.buffers, [](const auto& buffer) { return buffer->modified; });
    if (changed == table.buffers.end())
        return {WorkingFont().modified ? Unsaved::Font : Unsaved::Nothing};
    // With a second buffer open the answer is Font, even if that buffer is unmodified.
    const bool imageOnly = ImageMode() && table.buffers.size() == 1 && !WorkingFont().modified;
    return {imageOnly ? Unsaved::ImageOnly : Unsaved::Font, (*changed)->code};
}

bool UnsavedBeside(int code) {
    if (std::ranges::any_of(table.buffers,
                            [&](const auto& buffer) { return buffer->modified && buffer->code != code; }))
        return true;
    // The font has one modified flag for all its characters, so each other defined character
    // counts as possibly changed. The code of an entry is its distance from the start of the
    // table.
    const CharTable& font = WorkingFont().Table();
    return WorkingFont().modified && std::ranges::any_of(font, [&](const CharEntry& entry) {
               return entry.Defined() && &entry - font.data() != code;
           });
}

// A width of 321 dots takes 41 bytes and is kept as 328; the height stays as given.
void SetDefaultBitmapSize(Size size) { table.defaultSize = {8 * BytesForDots(size.width), size.height}; }

Size DefaultBitmapSize() { return table.defaultSize; }

void DefaultSizeFromFont() {
    const Size largest{WidestChar(WorkingFont().Table()), TallestChar(WorkingFont().Table())};
    if (largest.width == 0 || largest.height == 0) {
        table.largestChar = {};
        return SetDefaultBitmapSize(EMPTY_FONT_BITMAP);
    }
    const auto editable = [](int width, int height) {
        return Size{std::min(width, LARGEST_BITMAP.width), std::min(height, LARGEST_BITMAP.height)};
    };
    table.largestChar = editable(largest.width, largest.height);
    // A largest character of 300 by 100 gives 340 by 140 if the limits allow it, which is then
    // stored as 344 by 140.
    SetDefaultBitmapSize(editable(largest.width + SPARE_DOTS, largest.height + SPARE_DOTS));
    if (table.largestChar != largest)
        ShowWarning("Some characters are too large to edit in this font.");
}

void NoteCharSize(Size ink) {
    // Each side grows by itself, so the pair may fit no single character: 30 by 80 and then 60 by
    // 20 give 60 by 80.
    table.largestChar = {std::max(table.largestChar.width, ink.width), std::max(table.largestChar.height, ink.height)};
}

std::optional<Size> AskBitmapSize(Size byDefault, Size ink) {
    std::string hints;
    if (table.largestChar.width != 0 && table.largestChar.height != 0)
        hints += Format("\n/d4Largest character: %d by %d", table.largestChar.width, table.largestChar.height);
    if (ink.width != 0)
        hints += Format("\n/d2Current ink:  %d by %d", ink.width, ink.height);
    const auto prompt = [&](std::string_view side) { return Format("Enter desired %s of bitmap", side) + hints; };
    // Ink sets the lower limit even when it is small: 12 by 20 allows a bitmap of that size, while
    // a blank one must be at least 50 by 50.
    const Size least = ink.width != 0 ? ink : SMALLEST_BITMAP;

    const auto answer =
        AskNumberPair({prompt("width"), "Bitmap width", least.width, LARGEST_BITMAP.width, byDefault.width},
                      {prompt("height"), "Bitmap height", least.height, LARGEST_BITMAP.height, byDefault.height});
    return answer ? std::optional(Size{answer->first, answer->second}) : std::nullopt;
}

void NewBitmapSizeCommand() {
    if (const auto size = AskBitmapSize(table.defaultSize, {})) {
        SetDefaultBitmapSize(*size);
        MarkLayoutChanged();
    }
}
