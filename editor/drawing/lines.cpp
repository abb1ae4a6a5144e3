/*
 * Computes the pixels of straight lines and paints paths of them with a thickness. DrawSegments
 * chooses the passes, ThickPolyline walks the corners and keeps the thickness on one side of the
 * path, and DrawLine paints a short strip across the line at each pixel from LinePixels.
 */
#include "editor/drawing/lines.h"

#include <cstdlib>

namespace {

enum class LineMode { Set, ClearBeside, Clear };

void DrawLine(Point from, Point to, LineMode mode, int thickness, Sheet& sheet) {
    // With thickness 0 the strip would be the path itself, which this mode must leave alone.
    if (mode == LineMode::ClearBeside && thickness == 0)
        return;
    const auto across = [flat = IsFlat(from, to)](int pixels) { return flat ? Point{0, pixels} : Point{pixels, 0}; };
    // Clearing beside the path starts one pixel away from it: thickness -3 covers offsets -1 to
    // -3. The other modes start on the path, so thickness 2 paints three pixels, 0 to 2.
    const Point nearest = across(mode == LineMode::ClearBeside ? std::clamp(thickness, -1, 1) : 0);
    for (const Point pixel : LinePixels(from, to))
        sheet.Paint(RectBetween(pixel + nearest, pixel + across(thickness)), mode == LineMode::Set);
}

// -1 when the thickness has to change its sign at a corner to stay on the same side of the path.
int TurnSign(Point corner, Point next, Point previous) {
    const Point a = next - corner, b = previous - corner;
    // On a straight level path the arms (5,0) and (-5,0) have sides 1 and -1, so the sign stays.
    // If the next arm is (0,5) instead, both sides are -1 and the sign flips.
    return a.x == a.y && b.x == b.y ? 1 : -SideOf(a) * SideOf(b);
}

void ThickPolyline(std::span<const Point> corners, LineMode mode, int thickness, Sheet& sheet) {
    // Goes from the last segment back to the first, so the thickness passed in belongs to the last
    // one. The signed index lets an empty path end at once.
    for (auto end = std::ssize(corners) - 1; end >= 1; --end) {
        DrawLine(corners[end - 1], corners[end], mode, thickness, sheet);
        if (end >= 2)
            thickness *= TurnSign(corners[end - 1], corners[end], corners[end - 2]);
    }
}

}  // namespace

bool IsFlat(Point from, Point to) { return std::abs(to.x - from.x) > std::abs(to.y - from.y); }

int SideOf(Point direction) {
    // The diagonal itself needs a fixed answer: (3,3) gives -1, while (-3,-3) and (0,0) give 1.
    if (direction.x == direction.y)
        return direction.x > 0 ? -1 : 1;
    return direction.x > direction.y ? 1 : -1;
}

std::vector<Point> LinePixels(Point from, Point to) {
    if (from == to)
        return {};
    // A steep line is worked out as its mirror image in the diagonal.
    const auto mirrored = [flat = IsFlat(from, to)](Point p) { return flat ? p : Point{p.y, p.x}; };
    Point first = mirrored(from), last = mirrored(to);
    // Always runs towards larger x, so both directions give the same pixels, though not
    // necessarily beginning at `from`.
    if (first.x > last.x)
        std::swap(first, last);
    const int length = last.x - first.x, rise = std::abs(last.y - first.y), step = last.y < first.y ? -1 : 1;

    std::vector<Point> pixels;
    pixels.reserve(length + 1);
    // Starting at half the length centres the steps. From (0,0) to (5,2) the error starts at 2,
    // and y rises after x = 1 and x = 3. The rise never exceeds the length, so one step a column
    // is enough.
    int error = length / 2;
    for (Point at = first; at.x <= last.x; ++at.x) {
        pixels.push_back(mirrored(at));
        error += rise;
        if (error >= length) {
            error -= length;
            at.y += step;
        }
    }
    return pixels;
}

std::vector<Point> PolylinePixels(std::span<const Point> corners) {
    std::vector<Point> pixels;
    for (size_t end = 1; end < corners.size(); ++end) {
        // Each line includes both its ends, so a corner between two lines comes twice.
        const std::vector<Point> line = LinePixels(corners[end - 1], corners[end]);
        pixels.insert(pixels.end(), line.begin(), line.end());
    }
    return pixels;
}

void DrawSegments(std::span<const Point> corners, EdgeMode style, int thickness, Sheet& sheet) {
    // The clearing pass, on the opposite side, has to come first, or it could wipe out ink of a
    // neighbouring segment near a corner.
    if (style == EdgeMode::Edge)
        ThickPolyline(corners, LineMode::ClearBeside, -thickness, sheet);
    ThickPolyline(corners, style == EdgeMode::Erase ? LineMode::Clear : LineMode::Set, thickness, sheet);
}
