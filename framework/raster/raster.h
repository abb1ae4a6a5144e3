// The one monochrome bitmap type: a character's pixels, a box's hidden contents, or video memory. y runs downwards.
#pragma once

#include "framework/raster/bitmap.h"
#include "framework/system/records.h"

enum RasterOp {
    ROP_OR = 101,     // set where the source is 1
    ROP_XOR = 102,    // inverted where it is 1
    ROP_AND = 103,    // cleared where it is 0
    ROP_COPY = 104,   // replaced
    ROP_ERASE = 105,  // cleared where it is 1
    ROP_SET = 106,    // this and the next two are for the screen only
    ROP_SAVE = 107,
    ROP_RESTORE = 108,
};

// Row y lies in bank y mod 2^shift.
struct Interleave {
    int shift = 0, bankStride = 0;
};

struct Raster {
    static constexpr RecordMagic TAG = RecordMagic::Raster;
    RecordMagic magic = TAG;
    ByteSpan data;
    int bytesPerRow = 0, rows = 0;
    Interleave interleave;
    Block storage;  // the data, unless that is borrowed

    Rect Bounds() const { return {0, 8 * bytesPerRow - 1, 0, rows - 1}; }
    uint8_t* Row(int y) const {
        const int bank = y & ((1 << interleave.shift) - 1);
        return data.data() + bank * interleave.bankStride + static_cast<size_t>(y >> interleave.shift) * bytesPerRow;
    }
    // Not for an interleaved raster.
    BitmapSpan Bits() const { return {data, {8 * bytesPerRow, rows}}; }
};

inline Owned<Raster> AllocRaster() { return AllocRecord<Raster>(); }

// A raster laid over memory that stays the caller's.
Raster RasterInit(int bytesPerRow, int rows, ByteSpan data, Interleave interleave = {});
// Blank; null when memory is exhausted.
Owned<Raster> RasterCreate(int bytesPerRow, int rows);
// Gives the raster new, blank bits. On failure it keeps its old size and bits.
bool RasterResize(int rows, int bytesPerRow, Raster& raster);

// Positive is up, and right.
void RasterScrollVertical(int rows, Raster& raster);
void RasterScrollHorizontal(int columns, Raster& raster);

// Ordered and wholly inside. The operations that give a bool do nothing, and give false, for any other rectangle.
bool RasterRectValid(Rect rect, const Raster& raster);

constexpr uint8_t ALL_CLEAR = 0x00;
constexpr uint8_t ALL_SET = 0xFF;

// Whether the pattern lines up across the raster, or starts anew with each rectangle.
enum class DitherPhase { FromRect, FromRaster };

bool RasterFillRect(Rect rect, uint8_t pattern, Raster& raster);
bool RasterInvertRect(Rect rect, Raster& raster);
// Inverts every third pixel.
bool RasterDitherRect(Rect rect, Raster& raster, DitherPhase phase);

// The buffer holds the rectangle as a packed bitmap; false when it is too small. The spare bits of a row that is
// fetched keep the pixels that follow it in the same byte of the raster.
bool RasterGetRect(ByteSpan buffer, Rect rect, const Raster& raster);
bool RasterPutRect(ByteView buffer, Rect rect, Raster& raster);

// Outside the raster there is no byte, and pixels are blank and stay so.
uint8_t* RasterPixelAddress(Point at, const Raster& raster);
void RasterClearPixel(Point at, Raster& raster);
void RasterTogglePixel(Point at, Raster& raster);
bool RasterGetPixel(Point at, const Raster& raster);
bool RasterHasInk(Rect rect, const Raster& raster);

constexpr Rect OrderCorners(Rect rect) { return RectBetween({rect.x0, rect.y0}, {rect.x1, rect.y1}); }
