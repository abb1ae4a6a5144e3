/*
 * Draws the fills, frames and text of boxes either into a raster or straight on the screen.
 * BoxCanvas makes that choice in each stroke by whether it holds a raster, and on the screen it
 * also asks PlainBoxes which way round ink and paper go. The free functions draw on the screen
 * only and hide the pointer while they work.
 */
#include "framework/dialogs/box_canvas.h"

#include "framework/dialogs/dialog_box.h"
#include "framework/input/pointer.h"
#include "framework/screen/brackets.h"
#include "framework/screen/text_cursor.h"

namespace {

constexpr int WHITE = 3, BLUE = 2;

}  // namespace

ScopeGuard UseDialogColours() { return UseBoxColours(WHITE, BLUE); }

void DrawPlainText(Point corner, std::string_view text) {
    const HiddenPointer hidden;
    HideTextCursor();
    const auto position = SaveTextPosition();
    // Each character is placed, so that a control code in a name cannot lead the pen out of its box.
    for (const char c : text) {
        SetTextPosition(corner);
        DrawTextChar(c);
        corner.x += CHAR_CELL;
    }
}

// The corners x1 and y1 belong to the rectangle, hence the inclusive loops.
void DrawPixelFrame(Rect rect) {
    const HiddenPointer hidden;
    ForEachOutlineSide(rect, [](Rect side) {
        for (int y = side.y0; y <= side.y1; ++y)
            for (int x = side.x0; x <= side.x1; ++x)
                PlotPixel({x, y});
    });
}

void DrawInputText(Rect stretch, Point corner, std::string_view text) {
    const auto colours = UseDialogColours();
    HideTextCursor();
    FillRectHidden(stretch, BLUE);  // any colour number is lit on a monochrome screen
    DrawPlainText(corner, text);
}

void BoxCanvas::Clear(Rect rect) const {
    if (raster_) {
        RasterFillRect(rect, ALL_CLEAR, *raster_);
        return;
    }
    const HiddenPointer hidden;
    // The pointer is already hidden, so InvertNextFill is followed directly by the fill it is
    // meant for.
    if (!PlainBoxes())
        InvertNextFill();
    FillRect(rect, FILL_BACKGROUND);
}

void BoxCanvas::Invert(Rect rect) const {
    if (raster_)
        RasterInvertRect(rect, *raster_);
    else
        FillRectHidden(rect, FILL_INVERT);
}

void BoxCanvas::Outline(Rect rect) const {
    if (raster_)
        RasterDrawRect(rect, *raster_);
    else if (PlainBoxes())
        DrawPixelFrame(rect);
    else
        OutlineRectHidden(rect, ROP_SET);
}

void BoxCanvas::Write(Point corner, std::string_view text) const {
    if (raster_) {
        for (const char c : text) {
            // The pen is a fresh copy for each character, so the spacing depends on CHAR_CELL
            // alone.
            Point pen = corner;
            RasterDrawChar(c, pen, *raster_, ROP_COPY);
            corner.x += CHAR_CELL;
        }
    } else if (PlainBoxes()) {
        DrawPlainText(corner, text);
    } else {
        // The two toggles must stay paired, or later text would come out in the wrong ink.
        ToggleTextColour();
        DrawPlainText(corner, text);
        ToggleTextColour();
    }
}
