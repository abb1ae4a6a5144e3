/*
 * Creates rasters over borrowed or owned bytes, and fills, inverts, dithers, scrolls, copies and
 * tests their pixels. Operations on a rectangle check the tag and the bounds before touching data;
 * those that change or test bits then work out the byte indexes and edge masks once and use them
 * for every row. Interleaving is hidden from them by Row(), whereas scrolling and resizing treat
 * the data as one block and refuse an interleaved raster. The single-pixel functions leave their
 * bounds check to RasterPixelAddress.
 */
#include "framework/raster/raster.h"

#include "framework/dialogs/messages.h"
#include "framework/raster/raster_draw.h"

namespace {

constexpr uint8_t DITHER_PATTERN[] = {0x92, 0x49, 0x24};

bool Usable(Rect rect, const Raster& raster, int tagError) {
    return CheckTag(raster, tagError) && RasterRectValid(rect, raster);
}

// Whole-raster operations treat the data as one packed bitmap, which interleaved memory is not.
bool IsPlain(const Raster& raster, int tagError, int interleaveError) {
    if (!CheckTag(raster, tagError))
        return false;
    if (raster.interleave.shift != 0)
        ReportProgramError(interleaveError);
    return raster.interleave.shift == 0;
}

// Calls change(byte, mask) for each byte that the rectangle touches.
template <class Change>
void ChangeBytes(Rect rect, Raster& raster, Change change) {
    // Columns 5 to 17 give bytes 0 to 2 with masks 0x07, 0xFF and 0xC0. Nothing is clipped here,
    // so the rectangle must already have been found valid.
    const SpanMasks span(rect.x0, rect.x1);
    for (int y = rect.y0; y <= rect.y1; ++y) {
        uint8_t* row = raster.Row(y);
        span.ForEach([=](int index, uint8_t mask) { change(row[index], mask); });
    }
}

// The absolute value of INT32_MIN does not fit an int. The shift functions clamp the large result
// to the raster's size.
int Magnitude(int distance) { return distance == INT32_MIN ? INT32_MAX : std::abs(distance); }

}  // namespace

Raster RasterInit(int bytesPerRow, int rows, ByteSpan data, Interleave interleave) {
    return {.data = data, .bytesPerRow = bytesPerRow, .rows = rows, .interleave = interleave};
}

Owned<Raster> RasterCreate(int bytesPerRow, int rows) {
    auto raster = AllocRaster();
    // RasterResize takes rows before bytes per row, the opposite of this function; both are ints,
    // so a mix-up would compile.
    if (!raster || !RasterResize(rows, bytesPerRow, *raster))
        return nullptr;
    return raster;
}

bool RasterResize(int rows, int bytesPerRow, Raster& raster) {
    if (!IsPlain(raster, 1117, 1116) || rows < 0 || bytesPerRow < 0)
        return false;
    // The new block is obtained before the raster is touched, which is how a failure leaves the
    // old bits in place.
    Block bits(static_cast<size_t>(rows) * bytesPerRow);
    if (!bits)
        return false;
    // The span is taken before the block moves into storage, so this relies on the move leaving
    // the bytes at their address. Data that was borrowed until now is simply let go.
    raster = RasterInit(bytesPerRow, rows, bits);
    raster.storage = std::move(bits);
    return true;
}

void RasterScrollVertical(int rows, Raster& raster) {
    if (IsPlain(raster, 1106, 1112))
        (rows > 0 ? ShiftRowsUp : ShiftRowsDown)(raster.Bits(), Magnitude(rows));
}

void RasterScrollHorizontal(int columns, Raster& raster) {
    if (IsPlain(raster, 1114, 1115))
        (columns > 0 ? ShiftRowsRight : ShiftRowsLeft)(raster.Bits(), Magnitude(columns));
}

bool RasterRectValid(Rect rect, const Raster& raster) {
    // Clipping a rectangle that lies wholly inside changes nothing, so equality proves that it
    // fits.
    return !rect.Empty() && Intersection(rect, raster.Bounds()) == rect;
}

bool RasterFillRect(Rect rect, uint8_t pattern, Raster& raster) {
    if (!Usable(rect, raster, 1100))
        return false;
    // The pattern lines up with the raster's bytes and not with the rectangle's left edge: 0xF0
    // over columns 2 to 5 sets 2 and 3 and clears 4 and 5.
    ChangeBytes(rect, raster, [pattern](uint8_t& byte, uint8_t mask) { byte = (byte & ~mask) | (pattern & mask); });
    return true;
}

bool RasterInvertRect(Rect rect, Raster& raster) {
    if (!Usable(rect, raster, 1102))
        return false;
    ChangeBytes(rect, raster, [](uint8_t& byte, uint8_t mask) { byte ^= mask; });
    return true;
}

bool RasterDitherRect(Rect rect, Raster& raster, DitherPhase phase) {
    if (!Usable(rect, raster, 1104))
        return false;
    const SpanMasks span(rect.x0, rect.x1);
    // From the raster, the entry used comes to (y + byte index) % 3, so byte 4 of row 6 takes
    // entry 1 whichever rectangle covers it, and neighbouring rectangles join up. Otherwise the
    // phase depends on x0 % 8 and counts rows and bytes from the rectangle's own start.
    int rowPhase = phase == DitherPhase::FromRaster ? rect.y0 + span.first : rect.x0 % 8;
    for (int y = rect.y0; y <= rect.y1; ++y, ++rowPhase) {
        uint8_t* row = raster.Row(y);
        // XOR makes the dither undo itself when it is repeated with the same rectangle and phase.
        span.ForEach(
            [&](int index, uint8_t mask) { row[index] ^= mask & DITHER_PATTERN[(rowPhase + index - span.first) % 3]; });
    }
    return true;
}

bool RasterGetRect(ByteSpan buffer, Rect rect, const Raster& raster) {
    // The size is checked before the copy starts, so a short buffer is left unwritten.
    if (!Usable(rect, raster, 1107) || buffer.size() < PackedSize(SizeOf(rect)))
        return false;
    const BitmapSpan copy{buffer, SizeOf(rect)};
    for (int y = rect.y0; y <= rect.y1; ++y)
        CopyColumns(ByteView(raster.Row(y), raster.bytesPerRow), rect.x0, rect.x1, copy.Row(y - rect.y0).data());
    return true;
}

bool RasterPutRect(ByteView buffer, Rect rect, Raster& raster) {
    if (!Usable(rect, raster, 1109) || buffer.size() < PackedSize(SizeOf(rect)))
        return false;
    // The blit masks the edge bytes, so spare bits in the buffer do not reach the raster.
    RasterBlit({rect.x0, rect.y0}, {buffer, SizeOf(rect)}, raster, ROP_COPY);
    return true;
}

uint8_t* RasterPixelAddress(Point at, const Raster& raster) {
    return CheckTag(raster, 1000) && raster.Bounds().Contains(at) ? raster.Row(at.y) + at.x / 8 : nullptr;
}

void RasterClearPixel(Point at, Raster& raster) {
    if (uint8_t* byte = RasterPixelAddress(at, raster))
        *byte &= ~BitOfColumn(at.x);
}

void RasterTogglePixel(Point at, Raster& raster) {
    if (uint8_t* byte = RasterPixelAddress(at, raster))
        *byte ^= BitOfColumn(at.x);
}

bool RasterGetPixel(Point at, const Raster& raster) {
    const uint8_t* byte = RasterPixelAddress(at, raster);
    return byte && (*byte & BitOfColumn(at.x));
}

bool RasterHasInk(Rect rect, const Raster& raster) {
    // Unlike the operations above, this one accepts a rectangle that is partly outside. One wholly
    // outside becomes empty, fails the next check and counts as blank.
    rect = Intersection(rect, raster.Bounds());
    if (!Usable(rect, raster, 1000))
        return false;
    const SpanMasks span(rect.x0, rect.x1);
    uint8_t ink = 0;
    // The scan stops after the first row with ink.
    for (int y = rect.y0; y <= rect.y1 && !ink; ++y) {
        const uint8_t* row = raster.Row(y);
        span.ForEach([&](int index, uint8_t mask) { ink |= row[index] & mask; });
    }
    return ink;
}
