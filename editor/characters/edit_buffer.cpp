/*
 * Ties a character's coordinates to its raster through `range`, and keeps in `ink` a box that may
 * be larger than the real ink until EditRecomputeInk measures it from the bits. CopyInkToRows and
 * VerticalShiftRange measure first, while CopyRowsToBuffer writes to the box as it stands, so
 * PlaceInk or the like has to set that box beforehand.
 */
#include "editor/characters/edit_buffer.h"

#include "editor/characters/char_commands.h"

namespace {

// The rows that a font's band numbers can reach.
constexpr int LOWEST_ROW = -1023, HIGHEST_ROW = 1031;

int WholeBytesWide(int dots) { return 8 * BytesForDots(dots); }

}  // namespace

Owned<EditBuffer> EditBufferCreate(Size size) {
    auto buffer = AllocRecord<EditBuffer>();
    if (!buffer)
        return nullptr;
    buffer->raster = RasterCreate(BytesForDots(size.width), size.height);
    if (!buffer->raster)
        return nullptr;
    SetDefaultOrigin(*buffer);
    return buffer;
}

Fit EnsureBufferSize(Size size, EditBuffer& buffer, KeepInk keep) {
    const Size present = buffer.BitmapSize();
    if (size.width > LARGEST_BITMAP.width || size.height > LARGEST_BITMAP.height)
        return Fit::TooLarge;
    if (size.width <= present.width && size.height <= present.height)
        return Fit::Fits;
    return ResizeEditBuffer(size, buffer, keep) ? Fit::Fits : Fit::NoMemory;
}

void PlaceInk(Size size, int bottom, EditBuffer& buffer) {
    if (size.width == 0 || size.height == 0)
        return SetDefaultOrigin(buffer);
    const Size room = SizeOf(buffer.raster->Bounds());
    buffer.ink = RectAt({0, bottom}, {WholeBytesWide(size.width), size.height});
    // Moves by whole bytes, so that the block's column 0 begins a raster byte. For a 10 by 20
    // block with bottom -5 in a 64 by 60 raster, left is -8 * ((8 - 2) / 2) = -24, and top is 14 +
    // 20 = 34, which leaves 20 rows free above and below.
    const int left = -8 * ((buffer.raster->bytesPerRow - BytesForDots(size.width)) / 2);
    const int top = buffer.ink.y1 + (room.height - size.height) / 2;
    buffer.range = RectAt({left, top - room.height + 1}, room);
}

void SetDefaultOrigin(EditBuffer& buffer) {
    // A third of the rows goes below the baseline: 60 rows run from y = -20 to 39.
    buffer.range = Shifted(buffer.raster->Bounds(), {0, -(buffer.raster->rows / 3)});
    ResetInkBox(buffer);
}

void ClearEditBuffer(EditBuffer& buffer) { RasterFillRect(buffer.raster->Bounds(), ALL_CLEAR, *buffer.raster); }

void ResetInkBox(EditBuffer& buffer) {
    // The ends are swapped on purpose: a box whose start lies beyond its end counts as empty.
    buffer.ink = {buffer.range.x1, buffer.range.x0, buffer.range.y1, buffer.range.y0};
}

void EditRecomputeInk(EditBuffer& buffer) {
    buffer.ink = StorageBoxToPixels(BitmapInkBox(buffer.raster->Bits()), buffer);
    const int advance = buffer.leftBearing + EditInkSize(buffer).width + buffer.rightBearing;
    // Bearings -3 and -6 around 5 columns of ink give an advance of -4, so the right bearing
    // becomes -2 and the sum 0.
    if (advance < 0 && buffer.HasInk())
        buffer.rightBearing -= advance;
    else if (advance < 0)
        buffer.leftBearing = buffer.rightBearing = 0;
}

Size EditInkSize(const EditBuffer& buffer) { return buffer.HasInk() ? SizeOf(buffer.ink) : Size{}; }

DotRows CopyInkToRows(EditBuffer& buffer) {
    EditRecomputeInk(buffer);
    DotRows rows{EditInkSize(buffer)};
    if (buffer.HasInk())
        RasterGetRect(rows.bytes, PixelBoxToStorage(buffer.ink, buffer), *buffer.raster);
    return rows;
}

bool CopyRowsToBuffer(EditBuffer& buffer, ByteView rows) {
    return RasterPutRect(rows, PixelBoxToStorage(buffer.ink, buffer), *buffer.raster);
}

ShiftLimits VerticalShiftRange(EditBuffer& buffer) {
    EditRecomputeInk(buffer);
    const int rows = buffer.range.Height();
    // With a range of -20 to 39, the 992 rows left up to HIGHEST_ROW are cut to the bitmap's own
    // height, 60. Ink from 0 to 29 then gives upInk 39 - 29 = 10 and downInk -20 - 0 = -20.
    const int up = std::clamp(HIGHEST_ROW - buffer.range.y1, 0, rows);
    const int down = std::clamp(LOWEST_ROW - buffer.range.y0, -rows, 0);
    if (!buffer.HasInk())
        return {up, down, up, down};
    return {up, down, buffer.range.y1 - buffer.ink.y1, buffer.range.y0 - buffer.ink.y0};
}
