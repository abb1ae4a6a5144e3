// The operations through which every tool changes a character. They keep the ink box and the modified flag, and show
// the change in every window. Those that take a box refuse one that is not ordered and wholly inside the bitmap.
#pragma once

#include <optional>

#include "editor/characters/edit_buffer.h"

enum class Undo { Keep, Save };
enum class CombineMode { Overlay = 1, Invert, Mask, Replace, Erase };
enum class PasteTransform { Normal = 1, Clockwise, Counterclockwise, HalfTurn, VerticalFlip, HorizontalFlip };

constexpr bool IsQuarterTurn(PasteTransform transform) {
    return transform == PasteTransform::Clockwise || transform == PasteTransform::Counterclockwise;
}

bool EditRangeValid(Rect box, const EditBuffer& buffer);

// Outside the bitmap pixels are blank and stay so. Setting gives true when the pixel changed.
bool EditGetPixel(Point pixel, const EditBuffer& buffer);
bool EditSetPixel(Point pixel, EditBuffer& buffer, bool set);
// Widens the ink box, and marks the buffer as modified.
void EditExtendInk(Rect box, EditBuffer& buffer);

bool EditInvertBox(Rect box, EditBuffer& buffer, Undo undo);
bool EditBlackenBox(Rect box, EditBuffer& buffer, Undo undo);
bool EditEraseBox(Rect box, EditBuffer& buffer, Undo undo);
bool EditOutlineBox(Rect box, EditBuffer& buffer, Undo undo);

// None too when there is no memory.
std::optional<Bitmap> EditCopyOut(Rect box, const EditBuffer& buffer);
// The source is as large as the box; for a paste, after it has been turned.
bool EditCombine(Rect box, CombineMode mode, BitmapView source, EditBuffer& buffer, Undo undo);
bool EditPaste(Rect box, BitmapView source, PasteTransform transform, CombineMode mode, EditBuffer& buffer, Undo undo);
