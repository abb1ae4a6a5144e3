/*
 * Lets the user span a rectangle of pixels, and draws outlines that vanish when they are drawn a
 * second time. PickRange gets the first corner and passes it to SpanRange, which moves the
 * opposite corner with the pointer and keeps a RangeOutline in step. Drawing only toggles or
 * inverts what is on the screen, so an outline has to be removed with the same range and at the
 * same zoom as it was drawn.
 */
#include "editor/drawing/range_picker.h"

#include "editor/windows/clipping.h"
#include "editor/windows/mapping.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/render.h"
#include "editor/windows/tracking.h"
#include "framework/dialogs/help_hint.h"
#include "framework/hooks.h"
#include "framework/input/pointer.h"
#include "framework/screen/brackets.h"
#include "platform/format.h"

namespace {

// With cells below this size in either direction, the outline is made of inverted screen lines
// instead of shaded cells.
constexpr Size SMALLEST_OUTLINED_CELL{6, 5};
// Stands for the missing other outline in ToggleOutlineCells. IsOnOutline must find no pixel on
// it, or that cell would be left out.
constexpr Rect NO_RANGE{1, 0, 1, 0};

// clang-format off
constexpr PointerShape SPAN_POINTER = ShapeFromPicture({
    "#######.#######",
    "#+++++#.#+++++#",
    "#+#####.#####+#",
    "#+#.........#+#",
    "#+#.........#+#",
    "#+#.........#+#",
    "###...###...###",
    "......#+#......",
    "###...###...###",
    "#+#.........#+#",
    "#+#.........#+#",
    "#+#.........#+#",
    "#+#####.#####+#",
    "#+++++#.#+++++#",
    "#######.#######",
}, {7, 7});
// clang-format on

bool OutlinesCells(const EditWindow& window) {
    return window.zoom.x >= SMALLEST_OUTLINED_CELL.width && window.zoom.y >= SMALLEST_OUTLINED_CELL.height;
}

bool IsOnOutline(Point pixel, Rect range) {
    return range.Contains(pixel) &&
           (pixel.x == range.x0 || pixel.x == range.x1 || pixel.y == range.y0 || pixel.y == range.y1);
}

// Toggles each cell of the outline once, but for those that it shares with the other one.
void ToggleOutlineCells(Rect range, Rect other, const EditWindow& window) {
    const auto toggle = [&](Point pixel) {
        if (!IsOnOutline(pixel, other))
            PlotWindowPixel(pixel, window, FILL_XOR_CELL_SHADE);
    };
    // The corners belong to this loop and the next one skips them, because a cell toggled twice
    // would vanish. A 4 by 3 range toggles 4 + 4 cells here and 2 below. The comparisons do the
    // same for a range of one row or one column.
    for (int x = range.x0; x <= range.x1; ++x) {
        toggle({x, range.y0});
        if (range.y1 != range.y0)
            toggle({x, range.y1});
    }
    for (int y = range.y0 + 1; y < range.y1; ++y) {
        toggle({range.x0, y});
        if (range.x1 != range.x0)
            toggle({range.x1, y});
    }
}

void UpdateRangeOutline(Rect from, Rect to, const EditWindow& window) {
    const auto onScreen = BoxToScreen(Union(from, to), window);
    if (from == to || !onScreen)
        return;
    const DrawBracket bracket(*onScreen);
    if (OutlinesCells(window)) {
        // The first call removes the cells that only the old outline has, the second adds those
        // that only the new one has. Common cells stay untouched.
        ToggleOutlineCells(from, to, window);
        ToggleOutlineCells(to, from, window);
    } else {
        // Where the two outlines overlap, the screen is inverted twice and so still shows the
        // line.
        DrawRangeOutline(from, window);
        DrawRangeOutline(to, window);
    }
}

std::optional<Rect> SpanRange(Point anchor, EditWindow& window) {
    Point moving = anchor;
    RangeOutline outline(RectBetween(anchor, moving), window);
    for (;;) {
        const Tracked tracked = TrackCursor(moving, window);
        moving = tracked.pixel;
        switch (tracked.code) {
        // The corners may lie beyond the bitmap; the result is cut to it.
        case EV_LEFT: return Intersection(RectBetween(anchor, moving), window.buffer->range);
        case EV_ABORT: return std::nullopt;
        // The range shrinks to the single pixel under the pointer and grows from there.
        case EV_RIGHT: anchor = moving; break;
        case KEY_TAB:
        case KEY_SHIFT_TAB:
            // A character's y runs upwards, which turns the sense of rotation round.
            if ((tracked.code == KEY_TAB ? NextCornerCounterclockwise : NextCornerClockwise)(anchor, moving))
                MovePointerToPixel(moving, window);
            break;
        }
        outline.MoveTo(RectBetween(anchor, moving));
    }
}

enum class Sense { Clockwise, Counterclockwise };

// Moves on to a neighbouring corner without changing the range, by swapping one coordinate between
// the two points. The sense holds for y running downwards: with the anchor at (0, 0) and the
// moving corner at (5, 3), a clockwise step gives (5, 0) and (0, 3). A range of one row or column
// gives false and stays as it is.
bool StepCorner(Point& anchor, Point& moving, Sense sense) {
    if (anchor.x == moving.x || anchor.y == moving.y)
        return false;
    const bool onFallingDiagonal = (moving.x > anchor.x) == (moving.y > anchor.y);
    if (onFallingDiagonal == (sense == Sense::Clockwise))
        std::swap(anchor.x, moving.x);
    else
        std::swap(anchor.y, moving.y);
    return true;
}

}  // namespace

bool NextCornerClockwise(Point& anchor, Point& moving) { return StepCorner(anchor, moving, Sense::Clockwise); }

bool NextCornerCounterclockwise(Point& anchor, Point& moving) {
    return StepCorner(anchor, moving, Sense::Counterclockwise);
}

void DrawRangeOutline(Rect range, const EditWindow& window) {
    // ToggleOutlineCells counts upwards from x0 and y0, so the corners must be in order.
    range = OrderCorners(range);
    const auto onScreen = BoxToScreen(range, window);
    if (!onScreen)
        return;
    const DrawBracket bracket(*onScreen);
    if (OutlinesCells(window))
        ToggleOutlineCells(range, NO_RANGE, window);
    else
        ForEachOutlineSide(*onScreen, [&](Rect side) { FillVisible(side, FILL_INVERT, window.obscuring); });
}

// The old range is handed over as the stored one is replaced, so the next call removes exactly
// what this one drew.
void RangeOutline::MoveTo(Rect range) { UpdateRangeOutline(std::exchange(range_, range), range, window_); }

std::optional<Rect> PickRange(EditWindow& window, std::string_view name) {
    const auto hint = ScopedHelpHint(
        Format("/c%s/c\n/d4[L]/l4Pick corner of range/l0\n[R]/l4Pick corner bit AND set it to be relative bit", name));
    const auto confined = UsePointerRange(window.area);
    PointerMoveTo(PointerPosition());  // without a mouse, the pointer would stay outside until the first arrow key
    const auto step = UsePointerStep(CellSize(window));
    const Tracked first = PickPixel("", window);
    if (first.code == EV_ABORT)
        return std::nullopt;

    SetHelpHint(
        Format("/c%s/c\n/d4[L]/l4Choose box/l0\n[R]/l4Reanchor first corner/l1\n/d4Press TAB to advance cursor "
               "to next clockwise corner, SHIFT-TAB to advance to next counterclockwise corner.",
               name));
    const auto shape = UsePointerShape(SPAN_POINTER);
    return SpanRange(first.pixel, window);
}
