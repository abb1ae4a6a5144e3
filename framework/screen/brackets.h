// Drawing brackets, which keep the pointer and the help box out of the way of drawing.
#pragma once

#include "framework/screen/draw.h"

// They nest, and only the outermost one's area counts.
void BeginDraw(Rect area);
void EndDraw();

class [[nodiscard]] DrawBracket {
public:
    explicit DrawBracket(Rect area) { BeginDraw(area); }
    ~DrawBracket() { EndDraw(); }
    DrawBracket(const DrawBracket&) = delete;
    DrawBracket& operator=(const DrawBracket&) = delete;
};

void ResetDrawBrackets();

// Inside a bracket of its own.
void FillRectSafe(Rect rect, int code);

// With the pointer hidden, but the help box left where it is.
void FillRectHidden(Rect rect, int code);
void OutlineRectHidden(Rect rect, RasterOp op);
bool ScreenSaveRestoreHidden(ByteSpan buffer, Rect rect, RasterOp op);
