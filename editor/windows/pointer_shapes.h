// The pointer's shape in each of the editor's modes.
#pragma once

#include <array>
#include <string_view>

#include "platform/input.h"

// Up to sixteen rows of up to sixteen pixels: '#' is white, '+' is dark, anything else lets the screen through.
consteval PointerShape ShapeFromPicture(const std::array<std::string_view, 16>& rows, Point hotSpot) {
    PointerShape shape{.hotSpot = hotSpot};
    for (size_t y = 0; y < rows.size(); ++y) {
        shape.andMask[y] = 0xFFFF;
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#' || rows[y][x] == '+')
                shape.andMask[y] &= ~(0x8000 >> x);
            if (rows[y][x] == '#')
                shape.xorMask[y] |= 0x8000 >> x;
        }
    }
    return shape;
}

extern const PointerShape BUSY_POINTER;
extern const PointerShape PICK_POINTER;
extern const PointerShape PENCIL_POINTER;
extern const PointerShape BRUSH_POINTER;
extern const PointerShape WINDOW_CORNER_POINTER;
extern const PointerShape ZOOM_BOTH_POINTER;
extern const PointerShape ZOOM_ACROSS_POINTER;
extern const PointerShape ZOOM_DOWN_POINTER;
extern const PointerShape HSCROLL_POINTER;
extern const PointerShape VSCROLL_POINTER;
extern const PointerShape SCROLL_LEFT_POINTER;
extern const PointerShape SCROLL_RIGHT_POINTER;
extern const PointerShape SCROLL_UP_POINTER;
extern const PointerShape SCROLL_DOWN_POINTER;
extern const PointerShape JUMP_POINTER;
