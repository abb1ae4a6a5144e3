/*
 * Works out which parts of a box the windows in front leave free, so that drawing can be kept to
 * them. It also moves boxes back inside given limits.
 */
#include "editor/windows/clipping.h"

#include <algorithm>

#include "framework/hooks.h"
#include "framework/screen/draw.h"

namespace {

// Cuts away the first rectangle in front and passes each remaining piece on to be cut by the
// others. A box of 0 to 9 both ways, behind columns 3 to 5 and rows 4 to 6, leaves rows 0 to 3 and
// 7 to 9 at full width, and columns 0 to 2 and 6 to 9 beside the hole.
void AddVisiblePieces(Rect box, Obscuring obscuring, std::vector<Rect>& pieces) {
    // Where the front rectangle reaches an edge of the box, the strip on that side comes out empty
    // and ends here.
    if (box.Empty())
        return;
    if (obscuring.empty())
        return pieces.push_back(box);
    const Rect hidden = Intersection(box, obscuring.front());
    const Obscuring rest = obscuring.subspan(1);
    if (hidden.Empty())
        return AddVisiblePieces(box, rest, pieces);
    AddVisiblePieces({box.x0, box.x1, box.y0, hidden.y0 - 1}, rest, pieces);
    AddVisiblePieces({box.x0, box.x1, hidden.y1 + 1, box.y1}, rest, pieces);
    AddVisiblePieces({box.x0, hidden.x0 - 1, hidden.y0, hidden.y1}, rest, pieces);
    AddVisiblePieces({hidden.x1 + 1, box.x1, hidden.y0, hidden.y1}, rest, pieces);
}

// Gives the move along one axis, 0 if the span fits. A span of 90 to 110 with a maximum of 100
// moves by -10. One longer than the limits that starts before them is aligned with the minimum and
// still sticks out at the far end.
int ShiftInside(int first, int last, int min, int max) { return first < min ? min - first : std::min(max - last, 0); }

}  // namespace

std::vector<Rect> VisiblePieces(Rect box, Obscuring obscuring) {
    std::vector<Rect> pieces;
    AddVisiblePieces(box, obscuring, pieces);
    return pieces;
}

bool IsUnobscured(Rect box, Obscuring obscuring) {
    return std::ranges::none_of(obscuring, [box](Rect front) { return Overlap(box, front); });
}

void FillVisible(Rect box, int code, Obscuring obscuring) {
    for (const Rect piece : VisiblePieces(box, obscuring))
        FillRect(piece, code);
}

Rect ShiftRectInside(Rect box, Rect limits) {
    return Shifted(
        box, {ShiftInside(box.x0, box.x1, limits.x0, limits.x1), ShiftInside(box.y0, box.y1, limits.y0, limits.y1)});
}

// A piece that fails the tag check keeps its old rectangle.
void SetClipPiece(ClipPiece& piece, Rect rect) {
    if (CheckTag(piece, 3600))
        piece.rect = rect;
}
