// The characters that are open, at most five, and the size that new ones get.
#pragma once

#include <optional>
#include <vector>

#include "editor/characters/edit_buffer.h"

constexpr int MAX_EDIT_BUFFERS = 5;

std::vector<EditBuffer*> EditBuffers();
EditBuffer* FindEditBuffer(int code);
// For start-up and shut-down: no buffers, and the sizes of an empty font.
void DestroyEditBufferTable();

// The buffer of a character, which is asked for when none is given, with the window added to its views. Null when the
// user gives up or there is no room, which has been reported.
struct OpenedChar {
    EditBuffer* buffer = nullptr;
    bool fromOtherFont = false;
};
OpenedChar EditCharForNewWindow(std::optional<int> code, EditWindow& window);
// Takes the window from its buffer's views; the last one saves and frees the buffer. False, with nothing changed, when
// the character could not be saved.
[[nodiscard]] bool ReleaseEditBuffer(EditWindow& window);

// Lets one window show another character, while the other windows of its buffer stay.
void SingleViewNewChar(EditWindow& window);

[[nodiscard]] bool SaveAllEditBuffers();
// Reads the open characters of a range anew from the working font, and redraws them.
void ReloadEditBuffers(int first, int last);

enum class Unsaved { Nothing, Font, ImageOnly };
struct UnsavedChanges {
    Unsaved kind = Unsaved::Nothing;
    int code = NO_CODE;  // of the first modified buffer
};
UnsavedChanges UnsavedWork();

// In dots; the width is rounded up to whole bytes.
void SetDefaultBitmapSize(Size size);
Size DefaultBitmapSize();
// Sets it from the working font's largest character.
void DefaultSizeFromFont();
void NewBitmapSizeCommand();
