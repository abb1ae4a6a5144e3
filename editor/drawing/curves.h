// The pixels of circles and ellipses. A pixel may come more than once.
#pragma once

#include <vector>

#include "platform/geometry.h"

// Rounded down.
int PixelDistance(Point a, Point b);

std::vector<Point> CirclePixels(Point centre, int radius);

struct EllipseAxis {
    Point first, second;
};

// As many chords as the larger radius has pixels.
constexpr int AUTOMATIC_CHORDS = 0;

// A polygon of chords, whose number is rounded down to an even one. It reaches as far from the axis as `side` lies.
// An ellipse too small for any chord is a dot.
std::vector<Point> EllipsePixels(EllipseAxis axis, Point side, int chords = AUTOMATIC_CHORDS);
