/*
 * Transforms packed one-bit images, either in place or, for quarter turns, into a newly allocated
 * bitmap. Shifts and crops rest on BitsAt, which reads eight pixels from any column and gives
 * blanks beyond the row, so they need no special case at the edges. Those that work in place
 * choose their direction so that source bytes are read before they are overwritten. Mirroring and
 * turning go by the width in pixels, while row shifts and the ink box take in whole bytes, spare
 * bits included.
 */
#include "framework/raster/bitmap.h"

#include <bit>

#include "framework/dialogs/messages.h"

namespace {

// Every set pixel of the source goes where place(pixel) says.
template <class Place>
std::optional<Bitmap> Rotated(BitmapView source, int errorNumber, Place place) {
    // Width and height change places. The loop below sets ink and clears nothing, so it depends on
    // the new bitmap being blank.
    auto turned = AllocBitmap({source.size.height, source.size.width});
    if (!turned) {
        ReportMemoryError(errorNumber);
        return std::nullopt;
    }
    const BitmapSpan target = *turned;
    for (int y = 0; y < source.size.height; ++y) {
        for (int x = 0; x < source.size.width; ++x) {
            if (!source.Pixel({x, y}))
                continue;
            const Point at = place(Point{x, y});
            target.Row(at.y)[at.x / 8] |= BitOfColumn(at.x);
        }
    }
    return turned;
}

size_t BytesOfRows(BitmapView bitmap, int rows) {
    // Clamping keeps the callers' fills inside the bits: shifting a bitmap of 10 rows by 12 counts
    // as 10 and blanks it all, and a negative count moves nothing.
    return static_cast<size_t>(std::clamp(rows, 0, bitmap.size.height)) * bitmap.BytesPerRow();
}

}  // namespace

std::optional<Bitmap> AllocBitmap(Size size) {
    Block bits(PackedSize(size));
    if (!bits)
        return std::nullopt;
    return Bitmap{std::move(bits), size};
}

Rect BitmapInkBox(BitmapView bitmap) {
    // The second operands keep the box empty for a bitmap of no size.
    Rect box{std::max(8 * bitmap.BytesPerRow() - 1, 1), 0, std::max(bitmap.size.height - 1, 0), 0};
    for (int y = 0; y < bitmap.size.height; ++y) {
        const ByteView row = bitmap.Row(y);
        if (!RowHasInk(row))
            continue;
        int first = 0, last = bitmap.BytesPerRow() - 1;
        // Neither search needs a bound, because RowHasInk has found a byte that is not 0.
        while (row[first] == 0)
            ++first;
        while (row[last] == 0)
            --last;
        // For the bytes 0x00, 0x18 both searches stop at byte 1, giving columns 8 + 3 = 11 to 8 +
        // 4 = 12.
        box = Union(box, {8 * first + LeadingBlankBits(row[first]), 8 * last + LastInkBit(row[last]), y, y});
    }
    return box;
}

void FlipBitmapVertical(BitmapSpan bitmap) {
    for (int top = 0, bottom = bitmap.size.height - 1; top < bottom; ++top, --bottom)
        std::ranges::swap_ranges(bitmap.Row(top), bitmap.Row(bottom));
}

void MirrorBitmap(BitmapSpan bitmap) {
    for (int y = 0; y < bitmap.size.height; ++y) {
        const ByteSpan row = bitmap.Row(y);
        for (int left = 0, right = bitmap.size.width - 1; left < right; ++left, --right) {
            // Two pixels that differ are swapped by inverting both; equal ones can stay.
            if (bitmap.Pixel({left, y}) != bitmap.Pixel({right, y})) {
                row[left / 8] ^= BitOfColumn(left);
                row[right / 8] ^= BitOfColumn(right);
            }
        }
    }
}

std::optional<Bitmap> RotateBitmapLeft(BitmapView bitmap) {
    // In a bitmap 3 wide and 2 high, the top right pixel (2, 0) goes to (0, 0), the top left.
    return Rotated(bitmap, 1502, [&](Point p) { return Point{p.y, bitmap.size.width - 1 - p.x}; });
}

std::optional<Bitmap> RotateBitmapRight(BitmapView bitmap) {
    // With the same size, the top left pixel (0, 0) goes to (1, 0), the top right.
    return Rotated(bitmap, 1503, [&](Point p) { return Point{bitmap.size.height - 1 - p.y, p.x}; });
}

void ShiftRowsUp(BitmapSpan bitmap, int rows) {
    const size_t bytes = BytesOfRows(bitmap, rows);
    std::shift_left(bitmap.bits.begin(), bitmap.bits.end(), bytes);
    std::ranges::fill(bitmap.bits.last(bytes), 0);
}

void ShiftRowsDown(BitmapSpan bitmap, int rows) {
    const size_t bytes = BytesOfRows(bitmap, rows);
    std::shift_right(bitmap.bits.begin(), bitmap.bits.end(), bytes);
    std::ranges::fill(bitmap.bits.first(bytes), 0);
}

void ShiftRowsLeft(BitmapSpan bitmap, int columns) {
    for (int y = 0; y < bitmap.size.height; ++y)
        RowShiftLeft(bitmap.Row(y), columns);
}

void ShiftRowsRight(BitmapSpan bitmap, int columns) {
    for (int y = 0; y < bitmap.size.height; ++y)
        RowShiftRight(bitmap.Row(y), columns);
}

BitmapSpan CropBitmapInPlace(BitmapSpan bitmap, Rect part) {
    part = Intersection(part, RectAt({}, {8 * bitmap.BytesPerRow(), bitmap.size.height}));
    if (part.Empty())
        return {};
    const BitmapSpan cropped{bitmap.bits, SizeOf(part)};
    // Going from the top down is what makes the overlap work: the new rows are no longer than the
    // old ones, so a target row never starts after its source. With 2 bytes per row, columns 5 to
    // 12 of rows 2 and 3 end up in bytes 0 and 1.
    for (int y = part.y0; y <= part.y1; ++y)
        CopyColumns(bitmap.Row(y), part.x0, part.x1, cropped.Row(y - part.y0).data());
    return cropped;
}

void RowShiftLeft(ByteSpan row, int bits) {
    const int size = static_cast<int>(row.size());
    bits = std::clamp(bits, 0, 8 * size);
    // Left to right, since each byte is made from itself or bytes further right, which must still
    // be unchanged.
    for (int index = 0; index < size; ++index)
        row[index] = BitsAt(row, 8 * index + bits);
}

void RowShiftRight(ByteSpan row, int bits) {
    bits = std::max(bits, 0);
    // Right to left for the same reason. For a shift of 3, byte 0 is read from column -3: three
    // blanks, then its own first five pixels.
    for (int index = static_cast<int>(row.size()) - 1; index >= 0; --index)
        row[index] = BitsAt(row, 8 * index - bits);
}

bool RowHasInk(ByteView row) {
    return std::ranges::any_of(row, [](uint8_t byte) { return byte != 0; });
}

int LeadingBlankBits(uint8_t byte) { return std::countl_zero(byte); }

int LastInkBit(uint8_t byte) { return 7 - std::countr_zero(byte); }

void CopyColumns(ByteView row, int x0, int x1, uint8_t* out) {
    // Cutting the row after the byte with x1 limits what can reach the spare bits. For columns 5
    // to 14 the second output byte holds columns 13 to 15 and then blanks.
    row = row.first(x1 / 8 + 1);
    for (int x = x0; x <= x1; x += 8)
        *out++ = BitsAt(row, x);
}
