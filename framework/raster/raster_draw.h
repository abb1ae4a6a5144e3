// Drawing bitmaps, characters and outlines into a raster. What falls outside it is left out.
#pragma once

#include <functional>

#include "framework/raster/raster.h"

constexpr int CHAR_CELL = 8;  // pixels, both ways
// Besides backspace, line feed and carriage return, two codes are special.
constexpr char CHAR_NOTHING = 3;
constexpr char CHAR_BLOCK = 5;  // a filled cell

void RasterBlit(Point corner, BitmapView source, Raster& raster, RasterOp op);

// Draws at the pen and moves it. A space leaves its cell as it was.
void RasterDrawChar(char c, Point& pen, Raster& raster, RasterOp op);
// None for the space and the special codes.
std::optional<BitmapView> GlyphOf(char c);
Point PenAfter(char c, Point pen, Size limit);

// The corners may come in any order.
void RasterDrawRect(Rect rect, Raster& raster);
void RasterInvertRectOutline(Rect rect, Raster& raster);
// The sides of an outline, no pixel in two of them. A box of three rows has only its top and bottom.
void ForEachOutlineSide(Rect rect, const std::function<void(Rect)>& draw);
