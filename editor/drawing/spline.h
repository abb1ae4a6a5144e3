// A smooth curve through the corners of a polyline: A. K. Cline's spline under tension, over the chord length.
#pragma once

#include <functional>

#include "editor/drawing/lines.h"

struct SplineSettings {
    double tension = 0;  // 0 is all but a cubic spline, 100 all but the straight segments
    int intervals = 0;   // the number of samples; 0 chooses about one for each pixel
};

struct SampledSpline {
    Polyline samples;      // in the direction of the corners
    bool complete = true;  // when memory ran out, the start of the curve is missing
};

// For three corners or more, of which no two neighbours are the same. `progress` is told how many segments are to go.
SampledSpline SampleSpline(std::span<const Point> corners, SplineSettings settings,
                           const std::function<void(int)>& progress);

// The thickness that puts the curve's thick side where this one puts the polyline's.
int ThicknessAlongSpline(int thickness, std::span<const Point> corners, std::span<const Point> samples);
