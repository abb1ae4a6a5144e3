#include "textimage/shapes.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/console.h"
#include "textimage/measures.h"

namespace {

// Arcs are worked out with y upwards.
Point OnPage(Point point) { return {point.x, -point.y}; }

Point TruncatedPoint(double radius, double degrees) {
    const double angle = Radians(degrees);
    return {static_cast<int>(radius * std::sin(angle)), static_cast<int>(radius * std::cos(angle))};
}

int RoundScaled(double value, double factor) { return static_cast<int>(std::lround(factor * value)); }

Point RoundedPoint(double radius, double degrees) {
    const double angle = Radians(degrees);
    return {RoundScaled(std::sin(angle), radius), RoundScaled(std::cos(angle), radius)};
}

// A point of the first octant and its mirror images: two for each quadrant, clockwise from 12 o'clock.
std::array<Point, 8> CirclePoints(int x, int y) {
    return {{{x, y}, {y, x}, {y, -x}, {x, -y}, {-x, -y}, {-y, -x}, {-y, x}, {-x, y}}};
}

// Inks the points of a midpoint circle for which wanted(point, quadrant) holds, with quadrants counted from 0.
template <class Filter>
void DrawCircle(Canvas& canvas, double radius, Filter wanted) {
    int decision = 3 - static_cast<int>(2 * radius);
    for (int x = 0, y = static_cast<int>(radius); x <= y; ++x) {
        const auto points = CirclePoints(x, y);
        for (int octant = 0; octant < std::ssize(points); ++octant)
            if (wanted(points[octant], octant / 2))
                CanvasSet(canvas, OnPage(points[octant]));
        decision += decision < 0 ? 4 * x + 6 : 4 * (x - y--) + 10;
    }
}

// The box of at most half a circle, from one point clockwise to another.
Rect ArcBox(Point from, Point to, double radius) {
    const int reach = static_cast<int>(radius);
    Rect box = RectBetween(from, to);
    if (from.x < 0 && to.x > 0)
        box.y1 = reach;
    if (from.x > 0 && to.x < 0)
        box.y0 = -reach;
    if (from.y < 0 && to.y > 0)
        box.x0 = -reach;
    if (from.y > 0 && to.y < 0)
        box.x1 = reach;
    return box;
}

// More than half a circle: what lies outside the box of the missing part.
void ArcPointsOutside(Canvas& canvas, double radius, Arc arc) {
    const Point start = TruncatedPoint(radius, arc.start), end = TruncatedPoint(radius, arc.end);
    CanvasSet(canvas, OnPage(start));
    CanvasSet(canvas, OnPage(end));
    const Rect missing = ArcBox(end, start, radius);
    DrawCircle(canvas, radius, [&](Point point, int) { return !missing.Contains(point); });
}

// The far corner of a half circle's box can touch the circle, so the quadrant opposite the arc's middle is left out.
void ArcPointsInside(Canvas& canvas, double radius, Arc arc) {
    const Rect box = ArcBox(RoundedPoint(radius, arc.start), RoundedPoint(radius, arc.end), radius);
    const int opposite = (static_cast<int>(ReducedAngle(arc.extent / 2 + arc.start) / 90) + 2) % 4;
    DrawCircle(canvas, radius, [&](Point point, int quadrant) { return quadrant != opposite && box.Contains(point); });
}

void DrawCanvasLine(Canvas& canvas, Point from, Point to) {
    const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
    int Point::*const along = steep ? &Point::y : &Point::x;
    int Point::*const across = steep ? &Point::x : &Point::y;
    if (from.*along > to.*along)
        std::swap(from, to);

    const int longDelta = to.*along - from.*along, shortDelta = std::abs(to.*across - from.*across);
    const int step = to.*across < from.*across ? -1 : 1;
    int error = 2 * shortDelta - longDelta;
    for (Point dot = from; dot.*along <= to.*along; ++(dot.*along)) {
        CanvasSet(canvas, dot);
        if (error >= 0) {
            dot.*across += step;
            error -= 2 * longDelta;
        }
        error += 2 * shortDelta;
    }
}

// On the page: the inner end, then the outer one.
std::pair<Point, Point> LineEnds(const RadialLine& line) {
    return {OnPage(TruncatedPoint(line.radius, line.angle)),
            OnPage(TruncatedPoint(line.radius + line.length - 1, line.angle))};
}

// The step on the page that leads this far to the side of the line.
Point Sideways(const RadialLine& line, int distance) {
    const double angle = Radians(line.angle);
    return {RoundScaled(std::cos(angle), distance), RoundScaled(std::sin(angle), distance)};
}

// False when the row has no pinhole. A filled dot has no blank neighbour, so one filling never leads to another.
bool FillRow(ByteView above, Bytes& row, ByteView below) {
    bool filled = false;
    for (size_t at = 0; at < row.size(); ++at) {
        const int left = row[at] >> 1 | (at > 0 ? row[at - 1] << 7 : 0);
        const int right = row[at] << 1 | (at + 1 < row.size() ? row[at + 1] >> 7 : 0);
        const uint8_t holes = ~row[at] & left & right & above[at] & below[at];
        row[at] |= holes;
        filled |= holes != 0;
    }
    return filled;
}

}  // namespace

void DrawArc(Canvas& canvas, double radius, Arc arc) {
    if (arc.extent >= FULL_TURN)
        DrawCircle(canvas, radius, [](Point, int) { return true; });
    else if (arc.extent > FULL_TURN / 2)
        ArcPointsOutside(canvas, radius, arc);
    else
        ArcPointsInside(canvas, radius, arc);
}

void DrawRadialLine(Canvas& canvas, const RadialLine& line) {
    const auto ends = LineEnds(line);
    const auto drawShifted = [&](Point by) { DrawCanvasLine(canvas, ends.second + by, ends.first + by); };
    drawShifted({});
    if (line.width == 0)
        return;

    ConsoleProgress(Stream::Output, "         \r");
    for (int distance = (line.width - 1) / 2; distance >= 1; --distance) {
        drawShifted(Sideways(line, distance));
        drawShifted(Sideways(line, -distance));
        ConsoleProgress(Stream::Output, Format("%4d\r", distance - 1));
    }
    if (line.width % 2 == 0) {
        // The line without a partner goes below, or else to the right.
        const Point side = Sideways(line, line.width / 2);
        drawShifted(side.y < 0 || (side.y == 0 && side.x < 0) ? Point{} - side : side);
    }
    ConsoleProgress(Stream::Output, "     \r");
}

Rect RadialLineBounds(const RadialLine& line) {
    const auto [inner, outer] = LineEnds(line);
    const Rect middle = RectBetween(inner, outer);
    return Union(Shifted(middle, Sideways(line, line.width / 2)), Shifted(middle, Sideways(line, -line.width / 2)));
}

void FillPinholes(Canvas& canvas) {
    if (canvas.inked && canvas.inked->Height() > 2) {
        Bytes above = CanvasGetRow(canvas, canvas.inked->y0), row = CanvasGetRow(canvas, canvas.inked->y0 + 1);
        for (int y = canvas.inked->y0 + 1; y < canvas.inked->y1; ++y) {
            Bytes below = CanvasGetRow(canvas, y + 1);
            if (FillRow(above, row, below))
                CanvasPutRow(canvas, y, row);
            above = std::exchange(row, std::move(below));
            ConsoleProgress(Stream::Output, Format("%5d\r", canvas.origin.y + y));
        }
    }
    ConsoleProgress(Stream::Output, "       \r");
}
