// A character's bits as the shapes see them: in its own coordinates, cut at its edge, and apart from the screen.
#pragma once

#include <optional>

#include "framework/raster/bitmap.h"

class Sheet {
public:
    // The range gives the coordinates of the bits, with y growing upwards.
    Sheet(BitmapSpan bits, Rect range) : bits_(bits), range_(range) {}

    BitmapView Bits() const { return bits_; }
    Rect Range() const { return range_; }
    // Around the pixels that have been set, and around those that have been set or cleared. None without any.
    std::optional<Rect> Inked() const { return inked_; }
    std::optional<Rect> Changed() const { return changed_; }

    // False outside the range.
    bool IsBlank(Point pixel) const { return range_.Contains(pixel) && !(ByteOf(pixel) & BitOf(pixel)); }

    void Paint(Point pixel, bool set) {
        if (!range_.Contains(pixel) || IsBlank(pixel) != set)
            return;
        ByteOf(pixel) ^= BitOf(pixel);
        Widen(changed_, pixel);
        if (set)
            Widen(inked_, pixel);
    }

    void Paint(Rect box, bool set) {
        box = Intersection(box, range_);
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x)
                Paint(Point{x, y}, set);
    }

private:
    uint8_t& ByteOf(Point pixel) const { return bits_.Row(range_.y1 - pixel.y)[(pixel.x - range_.x0) / 8]; }
    uint8_t BitOf(Point pixel) const { return BitOfColumn(pixel.x - range_.x0); }

    static void Widen(std::optional<Rect>& box, Point pixel) {
        const Rect dot = RectBetween(pixel, pixel);
        box = Union(box.value_or(dot), dot);
    }

    BitmapSpan bits_;
    Rect range_;
    std::optional<Rect> inked_, changed_;
};
