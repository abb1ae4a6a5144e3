// One level of undo for the whole editor: the ink of the buffer that was changed last. Undoing twice is redoing.
#pragma once

#include <string_view>

#include "editor/characters/edit_buffer.h"

// For start-up and shut-down: nothing to undo, and no undo file.
void UndoCleanup();
// Deletes the undo files that editors cut short left in the current folder, whether or not this run made one.
void RemoveLeftUndoFiles();

// Whether a name leads to the undo file, which is made only when memory is short.
bool IsUndoFile(std::string_view name);

// Before each change.
void SaveUndo(EditBuffer& buffer);
void UndoCommand();

// These act only when the undo belongs to the buffer.
void ForgetUndo(const EditBuffer& buffer);
// It has been saved, so what an undo brings back is no longer what the font holds.
void UndoOwnerSaved(const EditBuffer& buffer);
// Its bitmap has been shifted or resized around the ink, whose own coordinates may have moved too.
void UndoRangeChanged(const EditBuffer& buffer, Rect oldRange, Point inkShift = {});
