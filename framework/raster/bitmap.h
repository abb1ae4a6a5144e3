// Packed bitmaps and their transforms: rows of whole bytes, top row first, bit 7 leftmost, 1 = ink.
#pragma once

#include <optional>

#include "platform/bytes.h"
#include "platform/geometry.h"
#include "platform/memory.h"

constexpr size_t PackedSize(Size size) {
    return size.width > 0 && size.height > 0 ? static_cast<size_t>(BytesForDots(size.width)) * size.height : 0;
}

constexpr Size SizeOf(Rect rect) { return {rect.Width(), rect.Height()}; }

constexpr uint8_t BitOfColumn(int x) { return 0x80 >> (x & 7); }

// Borrowed bits and their size in pixels. Rows that the bytes do not hold are no part of it.
template <class Byte>
struct PackedBits {
    std::span<Byte> bits;
    Size size;

    PackedBits() = default;
    PackedBits(std::span<Byte> bytes, Size wanted) {
        if (PackedSize(wanted) == 0)
            return;
        const size_t rows = std::min<size_t>(wanted.height, bytes.size() / BytesForDots(wanted.width));
        size = {wanted.width, static_cast<int>(rows)};
        bits = bytes.first(PackedSize(size));
    }
    operator PackedBits<const uint8_t>() const { return {bits, size}; }

    int BytesPerRow() const { return BytesForDots(size.width); }
    std::span<Byte> Row(int y) const { return bits.subspan(static_cast<size_t>(y) * BytesPerRow(), BytesPerRow()); }
    bool Pixel(Point at) const { return Row(at.y)[at.x / 8] & BitOfColumn(at.x); }
};

using BitmapSpan = PackedBits<uint8_t>;
using BitmapView = PackedBits<const uint8_t>;

// A packed bitmap that owns its bits.
struct Bitmap {
    Block bits;
    Size size;

    operator BitmapSpan() { return {bits, size}; }
    operator BitmapView() const { return {bits, size}; }
};

// Blank; none when memory is exhausted.
std::optional<Bitmap> AllocBitmap(Size size);

// Whole bytes are looked at. Without ink the box is empty: from the last column and row to the first.
Rect BitmapInkBox(BitmapView bitmap);

void FlipBitmapVertical(BitmapSpan bitmap);
void MirrorBitmap(BitmapSpan bitmap);
// A quarter turn counter-clockwise and clockwise; none, after a report, when memory is exhausted.
std::optional<Bitmap> RotateBitmapLeft(BitmapView bitmap);
std::optional<Bitmap> RotateBitmapRight(BitmapView bitmap);

// What is vacated becomes blank.
void ShiftRowsUp(BitmapSpan bitmap, int rows);
void ShiftRowsDown(BitmapSpan bitmap, int rows);
void ShiftRowsLeft(BitmapSpan bitmap, int columns);
void ShiftRowsRight(BitmapSpan bitmap, int columns);

// Repacks a part from the start of the same bytes. The spare bits of a row keep the pixels that followed it.
BitmapSpan CropBitmapInPlace(BitmapSpan bitmap, Rect part);

void RowShiftLeft(ByteSpan row, int bits);
void RowShiftRight(ByteSpan row, int bits);
bool RowHasInk(ByteView row);
// The column of a byte's first set bit, 8 without one; and of its last, -1 without one.
int LeadingBlankBits(uint8_t byte);
int LastInkBit(uint8_t byte);

// The eight pixels of a row from a column on; beyond both ends the row is blank.
inline uint8_t BitsAt(ByteView row, int column) {
    const auto byte = [row](int index) { return static_cast<size_t>(index) < row.size() ? row[index] : 0; };
    return (byte(column >> 3) << 8 | byte((column >> 3) + 1)) >> (8 - (column & 7));
}

// Copies columns x0 to x1 to the left edge of a row, which may overlap the source from the left.
void CopyColumns(ByteView row, int x0, int x1, uint8_t* out);

// The bytes that hold columns x0 to x1, with the bits covered in the first and in the last.
struct SpanMasks {
    int first, last;
    uint8_t firstMask, lastMask;

    SpanMasks(int x0, int x1) : first(x0 / 8), last(x1 / 8), firstMask(0xFF >> x0 % 8), lastMask(0xFF << (7 - x1 % 8)) {
        if (first == last)
            firstMask &= lastMask;
    }

    // Calls visit(index, mask) for each byte.
    template <class Visit>
    void ForEach(Visit visit) const {
        visit(first, firstMask);
        for (int index = first + 1; index < last; ++index)
            visit(index, uint8_t{0xFF});
        if (last > first)
            visit(last, lastMask);
    }
};
