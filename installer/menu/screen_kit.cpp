/*
 * Draws on the current text screen by way of ForEachCell, which cuts each area to the screen, so
 * that callers may pass places beyond its edges. A Line names the columns on either side of its
 * cells, so text is drawn strictly between them and leaves a frame's sides alone. The guards put
 * back what was there before.
 */
#include "installer/menu/screen_kit.h"

#include <string>

namespace {

constexpr char CUT_AT_START = '\xAE', CUT_AT_END = '\xAF';

struct FramePieces {
    char vertical, horizontal, topLeft, topRight, bottomLeft, bottomRight;
};
constexpr FramePieces SINGLE_FRAME{'\xB3', '\xC4', '\xDA', '\xBF', '\xC0', '\xD9'};
constexpr FramePieces DOUBLE_FRAME{'\xBA', '\xCD', '\xC9', '\xBB', '\xC8', '\xBC'};

template <class Action>
void ForEachCell(Rect area, Action action) {
    area = Intersection(area, TEXT_SCREEN);
    for (int y = area.y0; y <= area.y1; ++y)
        for (int x = area.x0; x <= area.x1; ++x)
            action(CurrentTextScreen().rows[y][x], Point{x, y});
}

void FillCells(Rect area, Cell with) {
    ForEachCell(area, [with](Cell& cell, Point) { cell = with; });
}

Rect CellsOf(Line line) { return {line.left + 1, line.right - 1, line.row, line.row}; }

}  // namespace

void PutCell(Point at, char character, Attribute attribute) { FillCells(RectAt(at, {1, 1}), {character, attribute}); }

Point PutText(Point at, std::string_view text, Attribute attribute) {
    // The place moves on for characters that are dropped too.
    for (const char character : text)
        PutCell({at.x++, at.y}, character, attribute);
    return at;
}

void BlankRect(Rect area, Attribute attribute) { FillCells(area, {' ', attribute}); }

void HighlightRow(Line line, Attribute attribute) {
    ForEachCell(CellsOf(line), [attribute](Cell& cell, Point) { cell.attribute = attribute; });
}

void DrawTextClipped(std::string_view text, Line line, Attribute attribute, int skip) {
    // Without room there is no first or last cell to mark, and a negative room must not reach
    // resize.
    if (line.Room() <= 0)
        return;
    std::string shown(text.substr(std::min<size_t>(skip, text.size())));
    // Measured before the text is cut to the line. With room for 5, ABCDEFGH from 2 on leaves
    // CDEFGH, so the marks take the places of C and G.
    const bool goesOn = std::ssize(shown) > line.Room();
    shown.resize(line.Room(), ' ');
    if (skip > 0 && std::ssize(text) > line.Room())
        shown.front() = CUT_AT_START;
    if (goesOn)
        shown.back() = CUT_AT_END;
    PutText({line.left + 1, line.row}, shown, attribute);
}

void DrawTextCentred(std::string_view text, Line line, Attribute attribute, bool pad) {
    if (pad)
        BlankRect(CellsOf(line), attribute);
    text = text.substr(0, std::max(line.Room(), 0));
    // An odd blank goes to the right: 3 characters in a room of 10 get 3 blanks before them and 4
    // behind.
    PutText({line.left + 1 + (line.Room() - static_cast<int>(text.size())) / 2, line.row}, text, attribute);
}

void DrawFrame(Rect frame, FrameKind kind, Attribute attribute) {
    const FramePieces& pieces = kind == FrameKind::Single ? SINGLE_FRAME : DOUBLE_FRAME;
    for (const int x : {frame.x0, frame.x1})
        FillCells({x, x, frame.y0, frame.y1}, {pieces.vertical, attribute});
    for (const int y : {frame.y0, frame.y1})
        FillCells({frame.x0, frame.x1, y, y}, {pieces.horizontal, attribute});
    // The corners come last, over the ends of the sides.
    PutCell({frame.x0, frame.y0}, pieces.topLeft, attribute);
    PutCell({frame.x1, frame.y0}, pieces.topRight, attribute);
    PutCell({frame.x0, frame.y1}, pieces.bottomLeft, attribute);
    PutCell({frame.x1, frame.y1}, pieces.bottomRight, attribute);
}

ScopeGuard SaveScreenRect(Rect area) {
    // The cells are taken now. Guards over areas that overlap must end in reverse order, or the
    // later one brings back what the earlier one had removed.
    return ScopeGuard([area, saved = CurrentTextScreen().rows] {
        ForEachCell(area, [&](Cell& cell, Point at) { cell = saved[at.y][at.x]; });
    });
}

ScopeGuard ShowBox(Rect frame, Attribute attribute) {
    ScopeGuard restore = SaveScreenRect(frame);
    BlankRect(frame, attribute);
    DrawFrame(frame, FrameKind::Single, attribute);
    return restore;
}

ScopeGuard ShowBlockCursor(Point at) {
    // The guard gives back the cursor's shape, not its place.
    KitSetCursor(at);
    return ScopedValue(CurrentTextScreen().cursorShape, CursorShape::Block);
}

void KitSetCursor(Point at) { CurrentTextScreen().cursor = Clamped(at, TEXT_SCREEN); }
