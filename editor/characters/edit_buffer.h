// A character being edited. x grows to the right of the origin and y upwards from the baseline row 0, so in a Rect of
// these coordinates y0 is the bottom row. The raster's row 0 is the top one.
#pragma once

#include <optional>
#include <vector>

#include "fontfiles/formats/dot_rows.h"
#include "framework/raster/raster.h"

struct EditWindow;

constexpr Size LARGEST_BITMAP{800, 600};
constexpr int NO_CODE = -1;

struct EditBuffer {
    static constexpr RecordMagic TAG = RecordMagic::EditBuffer;
    RecordMagic magic = TAG;
    int code = NO_CODE;
    bool modified = false;
    std::vector<EditWindow*> views;  // the windows that show it, the newest first
    Rect range;                      // the coordinates of the raster's pixels
    Rect ink;                        // holds all the ink; exact only after EditRecomputeInk; empty without ink
    Owned<Raster> raster;
    int leftBearing = 0, rightBearing = 0;
    int cellLeft = 0, cellRight = 0;  // the guide columns just outside the character's cell

    bool HasInk() const { return !ink.Empty(); }
    Size BitmapSize() const { return SizeOf(range); }
};

// The width is rounded up to whole bytes. Null when there is no memory.
Owned<EditBuffer> EditBufferCreate(Size size);

// Between a character's coordinates and the raster's columns and rows.
inline Point PixelToStorage(Point pixel, const EditBuffer& buffer) {
    return {pixel.x - buffer.range.x0, buffer.range.y1 - pixel.y};
}
inline Rect PixelBoxToStorage(Rect box, const EditBuffer& buffer) {
    return {box.x0 - buffer.range.x0, box.x1 - buffer.range.x0, buffer.range.y1 - box.y1, buffer.range.y1 - box.y0};
}
inline Rect StorageBoxToPixels(Rect box, const EditBuffer& buffer) {
    return {box.x0 + buffer.range.x0, box.x1 + buffer.range.x0, buffer.range.y1 - box.y1, buffer.range.y1 - box.y0};
}

enum class Fit { Fits, TooLarge, NoMemory };
enum class KeepInk { No, Yes };

// Grows the bitmap, without drawing, when it is smaller than that.
Fit EnsureBufferSize(Size size, EditBuffer& buffer, KeepInk keep);
// Sets the range so that a block of that size lies in the middle of the bitmap with its bottom row at that y, and
// makes the block the ink box.
void PlaceInk(Size size, int bottom, EditBuffer& buffer);
void SetDefaultOrigin(EditBuffer& buffer);
// Clears the bits alone.
void ClearEditBuffer(EditBuffer& buffer);

void ResetInkBox(EditBuffer& buffer);
// Also keeps the advance from being negative.
void EditRecomputeInk(EditBuffer& buffer);
// 0 by 0 without ink.
Size EditInkSize(const EditBuffer& buffer);
// Recomputes the ink box and gives what it holds.
DotRows CopyInkToRows(EditBuffer& buffer);
// Replaces what the ink box holds.
bool CopyRowsToBuffer(EditBuffer& buffer, ByteView rows);

// How far the range may be shifted, and how far without losing ink. The downward ones are negative.
struct ShiftLimits {
    int up, down, upInk, downInk;
};
ShiftLimits VerticalShiftRange(EditBuffer& buffer);

inline BitmapView ViewOf(const DotRows& dots) { return {dots.bytes, dots.size}; }
inline BitmapSpan SpanOf(DotRows& dots) { return {dots.bytes, dots.size}; }
