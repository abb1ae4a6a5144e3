// The characters that are open, at most five, and the size that new ones get.
#pragma once

#include <optional>
#include <vector>

#include "editor/characters/edit_buffer.h"
#include "framework/system/status.h"

constexpr int MAX_EDIT_BUFFERS = 5;

std::vector<EditBuffer*> EditBuffers();
EditBuffer* FindEditBuffer(int code);
// The same, but not the untouched blank bitmap that stands in for a character which could not be loaded.
EditBuffer* FindWorkingCopy(int code);
// For start-up and shut-down: no buffers, and the sizes of an empty font.
void DestroyEditBufferTable();

// The buffer of a character, which is asked for when none is given, now shown by the window. Null when the user
// gives up or there is no room, which has been reported.
EditBuffer* EditCharForNewWindow(std::optional<int> code, EditWindow& window);
// Takes the window from its buffer's views; the last one saves and frees the buffer. False, with nothing changed, when
// the character could not be saved.
[[nodiscard]] bool ReleaseEditBuffer(EditWindow& window);

// Moves the windows of one buffer to another, and frees the first without saving it.
void MergeEditBuffers(EditBuffer& from, EditBuffer& into);

// Lets one window show another character, while the other windows of its buffer stay.
void SingleViewNewChar(EditWindow& window);

// Done, or the failure of the first character that could not be saved, which has been reported.
[[nodiscard]] Status SaveAllEditBuffers();
// Reads the open characters of a range anew from the working font, and redraws them.
void ReloadEditBuffers(int first, int last);

enum class Unsaved { Nothing, Font, ImageOnly };
struct UnsavedChanges {
    Unsaved kind = Unsaved::Nothing;
    int code = NO_CODE;  // of the first modified buffer
};
UnsavedChanges UnsavedWork();
// Whether any work but that on one character is unsaved: another open character changed, or another character in a
// changed font.
bool UnsavedBeside(int code);

// In dots; the width is rounded up to whole bytes.
void SetDefaultBitmapSize(Size size);
Size DefaultBitmapSize();
// Sets it from the working font's largest character.
void DefaultSizeFromFont();
// Keeps the hint of AskBitmapSize up to date.
void NoteCharSize(Size ink);
// No smaller than the ink; none when the user gives up.
std::optional<Size> AskBitmapSize(Size byDefault, Size ink);
void NewBitmapSizeCommand();
