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

// Inside a bracket of their own.
void FillRectSafe(Rect rect, int code);
void OutlineRectSafe(Rect rect, RasterOp op);

enum class LineDirection { Vertical, Horizontal };
// Calls plotPoint at every step from one end to the other. The position is the coordinate that stays the same.
void DrawDottedLine(int position, int from, int to, const std::function<void(Point)>& plotPoint, int step,
                    LineDirection direction);

// With the pointer hidden, but the help box left where it is.
void FillRectHidden(Rect rect, int code);
void OutlineRectHidden(Rect rect, RasterOp op);
bool ScreenSaveRestoreHidden(ByteSpan buffer, Rect rect, RasterOp op);
