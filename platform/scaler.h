// Enlarges frames to a window's size. Each window pixel is the average of what it covers, so a whole-number scale is
// exact and any other blurs only the seams between pixels.
#pragma once

#include <cstdint>
#include <span>

#include "platform/video.h"

// The largest 4:3 rectangle, centred in a window.
Rect PictureArea(Size window);

// The part of a frame that differs from the one before; empty when they are the same.
Rect ChangedArea(const Frame& before, const Frame& after);

struct Surface {
    uint32_t* pixels;  // 0xRRGGBB
    int pixelsPerRow;
};

// Paints a part of the frame into its place in the picture area and gives the rectangle painted.
Rect PaintScaled(const Frame& frame, Rect part, Surface surface, Rect picture);
