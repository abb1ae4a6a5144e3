// One level of undo for the whole editor: the ink of the buffer that was changed last. Undoing twice is redoing.
#pragma once

#include "editor/characters/edit_buffer.h"

// For start-up and shut-down: nothing to undo, and no undo file.
void UndoCleanup();

// Before each change.
void SaveUndo(EditBuffer& buffer);
void UndoCommand();

// These act only when the undo belongs to the buffer.
void ForgetUndo(const EditBuffer& buffer);
// Its raster has taken on a new range or size, while the ink kept its place against the baseline. `inkShift` is how far
// the ink's own coordinates moved.
void UndoRangeChanged(const EditBuffer& buffer, Point inkShift = {});
