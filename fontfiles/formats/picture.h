// A black-and-white picture, as it travels to and from a picture file.
#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/geometry.h"

struct Picture {
    Size size;
    Bytes rows;               // top row first, each padded to whole bytes; bit 7 is leftmost and 1 is ink
    std::string description;  // empty when there is none

    bool operator==(const Picture&) const = default;
    size_t BytesPerRow() const { return BytesForDots(size.width); }
    ByteSpan Row(int y) { return ByteSpan(rows).subspan(y * BytesPerRow(), BytesPerRow()); }
    ByteView Row(int y) const { return ByteView(rows).subspan(y * BytesPerRow(), BytesPerRow()); }
};

Picture BlankPicture(Size size);

// Copies `count` dots, from the column `first` of a packed row, to the start of another, and clears the padding.
void CopyDots(ByteView from, int first, int count, ByteSpan to);
