/*
 * Draws in colour by running the one-bit raster routines over each plane in turn, with the
 * colour's lowest bit deciding for the plane at hand before it is shifted out.
 */
#include "framework/screen/planar.h"

#include "framework/raster/raster_draw.h"
#include "framework/screen/display.h"

// Colour 5 in Replace sets planes 0 and 2 and clears 1 and 3; in Xor it inverts 0 and 2 and leaves
// the others.
void EgaFillRect(Rect rect, int colour, PlanarMode mode) {
    for (Raster& plane : ScreenPlanes()) {
        if (mode == PlanarMode::Replace)
            RasterFillRect(rect, colour & 1 ? ALL_SET : ALL_CLEAR, plane);
        else if (colour & 1)
            RasterInvertRect(rect, plane);
        colour >>= 1;
    }
}

void EgaBlit(Point corner, BitmapView source, int colour, PlanarMode mode) {
    for (Raster& plane : ScreenPlanes()) {
        if (mode == PlanarMode::Replace)
            RasterBlit(corner, source, plane, colour & 1 ? ROP_OR : ROP_ERASE);
        else if (colour & 1)
            RasterBlit(corner, source, plane, ROP_XOR);
        colour >>= 1;
    }
}

void EgaOutlineRect(Rect rect, int colour, PlanarMode mode) {
    ForEachOutlineSide(rect, [=](Rect side) { EgaFillRect(Intersection(side, ScreenRect()), colour, mode); });
}
