// The pixels of straight lines and polylines, plain or thickened to one side.
#pragma once

#include <span>
#include <vector>

#include "editor/drawing/sheet.h"

// Its corners in the order in which they were entered.
using Polyline = std::vector<Point>;

// In the order of the OPTIONS menu.
enum class EdgeMode {
    NoEdge = 1,
    Edge,  // thick, and cleared as far on the other side
    Thick,
    Erase,
};

// A flat line is thickened vertically, any other horizontally.
bool IsFlat(Point from, Point to);
// Which hand a positive thickness lies on when going that way: 1 for the left, -1 for the right.
int SideOf(Point direction);

// Both ends included, and the same whichever comes first. None when they are the same pixel.
std::vector<Point> LinePixels(Point from, Point to);
// A corner comes once for each of its segments.
std::vector<Point> PolylinePixels(std::span<const Point> corners);

// The thickness counts the pixels beside the last segment, towards larger coordinates when it is positive. The other
// segments are thickened on the same side of the path.
void DrawSegments(std::span<const Point> corners, EdgeMode style, int thickness, Sheet& sheet);
