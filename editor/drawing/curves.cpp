/*
 * Works out curves as lists of pixels. A circle is found with integers for one eighth of its round
 * and mirrored into the rest. An ellipse becomes a closed polygon: half the axis and the distance
 * of `side` from it are the radii, AngleOf gives the tilt, and PolylinePixels joins the corners.
 */
#include "editor/drawing/curves.h"

#include <cmath>
#include <numbers>
#include <tuple>

#include "editor/drawing/lines.h"

namespace {

using std::numbers::pi;

double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Cuts towards zero, so -2.7 becomes -2 and not -3.
Point Truncated(double x, double y) { return {static_cast<int>(x), static_cast<int>(y)}; }

void PlotOctants(Point centre, int x, int y, std::vector<Point>& pixels) {
    for (const Point offset : {Point{x, y}, {x, -y}, {y, x}, {y, -x}}) {
        pixels.push_back(centre + offset);
        pixels.push_back(centre - offset);
    }
}

double SlopeOf(EllipseAxis axis) {
    const Point span = axis.second - axis.first;
    return static_cast<double>(span.y) / span.x;
}

double AngleOf(EllipseAxis axis) {
    if (axis.first.x == axis.second.x)
        return pi / 2;
    const double slope = SlopeOf(axis), angle = std::atan(std::abs(slope));
    // A falling axis gets an angle in the last quarter turn: slope -1 gives 7/4 pi.
    return slope < 0 ? 2 * pi - angle : angle;
}

double DistanceFromAxis(Point point, EllipseAxis axis) {
    // Upright and level axes are handled apart, because the slope or its normal below would divide
    // by zero.
    if (axis.first.x == axis.second.x)
        return std::abs(point.x - axis.first.x);
    if (axis.first.y == axis.second.y)
        return std::abs(point.y - axis.first.y);
    const double slope = SlopeOf(axis), intercept = axis.first.y - axis.first.x * slope;
    const double normal = -1 / slope, normalIntercept = point.y - normal * point.x;
    // Where the axis, taken as an endless line, meets its normal through the point. For the axis
    // (0,0)-(4,4) and the point (4,0) footX is (4 - 0) / (1 + 1) = 2, and the distance from (2,2)
    // is about 2.83.
    const double footX = (normalIntercept - intercept) / (slope - normal);
    return Length(point.x - footX, point.y - (footX * slope + intercept));
}

}  // namespace

int PixelDistance(Point a, Point b) { return static_cast<int>(Length(a.x - b.x, a.y - b.y)); }

std::vector<Point> CirclePixels(Point centre, int radius) {
    std::vector<Point> pixels;
    // Radius 5 plots the offsets (0,5), (1,5), (2,5) and (3,4), then stops as x passes y. Radius 0
    // gives the centre eight times, a negative radius nothing.
    for (int x = 0, y = radius, error = 3 - 2 * radius; x <= y; ++x) {
        PlotOctants(centre, x, y, pixels);
        if (error < 0) {
            error += 4 * x + 6;
        } else {
            error += 4 * (x - y) + 10;
            --y;
        }
    }
    return pixels;
}

std::vector<Point> EllipsePixels(EllipseAxis axis, Point side, int chords) {
    const Point span = axis.second - axis.first, sum = axis.first + axis.second;
    const double centreX = sum.x / 2.0, centreY = sum.y / 2.0;
    const double major = Length(span.x, span.y) / 2, minor = DistanceFromAxis(side, axis);
    // Radii of 5.8 and 3 give 5, rounded down to 4 chords. If both are below 2, no chord is left.
    chords = (chords == AUTOMATIC_CHORDS ? static_cast<int>(std::max(major, minor)) : chords) / 2 * 2;
    if (chords == 0)
        return {Truncated(centreX, centreY)};

    const double cosAxis = std::cos(AngleOf(axis)), sinAxis = std::sin(AngleOf(axis));
    const double cosStep = std::cos(2 * pi / chords), sinStep = std::sin(2 * pi / chords);
    Polyline corners;
    // Runs to one corner more than there are chords, so that the last returns to the start and
    // closes the polygon.
    for (double c = 1, s = 0; std::ssize(corners) <= chords;) {
        corners.push_back(Truncated(major * c * cosAxis - minor * s * sinAxis + centreX,
                                    major * c * sinAxis + minor * s * cosAxis + centreY));
        // Turns (c, s) on by one step. The pair is complete before the assignment, so both new
        // values come from the old ones.
        std::tie(c, s) = std::pair(c * cosStep - s * sinStep, s * cosStep + c * sinStep);
    }
    const std::vector<Point> pixels = PolylinePixels(corners);
    return pixels.empty() ? std::vector{corners.front()} : pixels;
}
