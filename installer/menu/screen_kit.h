// Drawing on the text screen: cells, lines of text, frames and boxes. What falls outside the screen is dropped.
#pragma once

#include <string_view>

#include "platform/text_screen.h"

// The cells of a row that lie between two columns, such as those of a frame's sides.
struct Line {
    int row, left, right;

    int Room() const { return right - left - 1; }
};

// The inner rows of a frame count from 0.
constexpr Line InnerLine(Rect frame, int index) { return {frame.y0 + 1 + index, frame.x0, frame.x1}; }

enum class FrameKind { Single, Double };

void PutCell(Point at, char character, Attribute attribute);
// Gives the place behind the text.
Point PutText(Point at, std::string_view text, Attribute attribute);
void BlankRect(Rect area, Attribute attribute = PLAIN_ATTRIBUTE);
void HighlightRow(Line line, Attribute attribute);

// Fills the line with the text from `skip` on. Where a text too long for the line is cut, a mark says so.
void DrawTextClipped(std::string_view text, Line line, Attribute attribute, int skip = 0);
// With `pad` the rest of the line is blanked.
void DrawTextCentred(std::string_view text, Line line, Attribute attribute, bool pad = false);
void DrawFrame(Rect frame, FrameKind kind, Attribute attribute);

// Each of these lasts until its guard ends.
ScopeGuard SaveScreenRect(Rect area);
// An empty box with a single frame.
ScopeGuard ShowBox(Rect frame, Attribute attribute);
ScopeGuard ShowBlockCursor(Point at);

void KitSetCursor(Point at);
