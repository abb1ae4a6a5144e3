// Drawing on the screen, whatever the adapter. All of it is clipped to the screen; none of it minds the pointer or the
// help box, for which there are the brackets.
#pragma once

#include "framework/raster/raster_draw.h"
#include "framework/screen/display.h"
#include "platform/scope_guard.h"

// What FillRect takes. Any other value is a colour number.
constexpr int FILL_INVERT = ROP_XOR;        // 102
constexpr int FILL_BACKGROUND = ROP_ERASE;  // 105
constexpr int FILL_INK = ROP_SET;           // 106
constexpr int FILL_SHADE = 111;             // a window's area outside its bitmap
constexpr int FILL_GUIDE_SHADE = 112;       // guidelines
constexpr int FILL_XOR_SHADE = 114;
constexpr int FILL_XOR_CELL_SHADE = 115;  // an inverted preview cell

void FillRect(Rect rect, int code);
// Exchanges ink and background for one fill, on monochrome screens.
void InvertNextFill();

// ROP_ERASE puts ink where the source is set.
void BlitPacked(Point corner, BitmapView source, RasterOp op);
// ROP_XOR inverts and ROP_SET lights. The corners may come in any order.
void OutlineRect(Rect rect, RasterOp op);
void PlotPixel(Point at);

// The bytes that a saved rectangle takes.
size_t ScreenSaveSize(Size size);
// ROP_SAVE or ROP_RESTORE; false when the buffer is too small.
bool ScreenSaveRestore(ByteSpan buffer, Rect rect, RasterOp op);

// Draws at the text position and moves it.
void DrawTextChar(char c);
// Switches monochrome text between ink on paper and paper on ink.
void ToggleTextColour();

// These count on colour screens only. SetColours holds for one fill, SetBoxColours until ResetColours.
void SetColours(int foreground, int background);
void SetBoxColours(int foreground, int background);
void ResetColours();
// SetBoxColours now, ResetColours when the guard ends.
ScopeGuard UseBoxColours(int foreground, int background);
// The colours and senses with which a screen opens.
void ResetDisplayColours();
