// The commands that move a character between its buffer and the working font, or change what a buffer holds.
#pragma once

#include <optional>

#include "editor/characters/edit_buffer.h"
#include "framework/system/status.h"

bool LoadEditBuffer(EditBuffer& buffer, int code);
// A failure, after its message, leaves the changes only in the buffer: WriteError when the disk ran out, Abandoned
// for any other cause, such as a character that no font can hold where it stands.
Status SaveEditBuffer(EditBuffer& buffer);
void EditForget(EditBuffer& buffer);
// Every window of the buffer changes to another character, which is asked for when none is given. When that is open
// already they join its buffer, and this one is freed.
bool ViewOtherChar(EditBuffer& buffer, std::optional<int> code);
void EditRenumber(EditBuffer& buffer);

// False when the resize failed; giving up counts as done.
bool ChangeBitmapSize(EditBuffer& buffer);
// Does not draw. On failure the buffer is as it was.
bool ResizeEditBuffer(Size size, EditBuffer& buffer, KeepInk keep);
// Moves blank space from one side of the bitmap to the other; the ink keeps its coordinates.
void ShiftCoordinateRange(Point by, EditBuffer& buffer);
// Raises the character against the baseline.
void ShiftBaseline(int rows, EditBuffer& buffer);
