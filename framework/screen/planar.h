// The EGA and VGA renderer. Bit n of a pixel's colour lies in plane n.
#pragma once

#include "framework/raster/bitmap.h"

enum class PlanarMode { Replace, Xor };

// The rectangle must lie on the screen.
void EgaFillRect(Rect rect, int colour, PlanarMode mode);
// Only the pixels that are set in the source change.
void EgaBlit(Point corner, BitmapView source, int colour, PlanarMode mode);
void EgaOutlineRect(Rect rect, int colour, PlanarMode mode);
