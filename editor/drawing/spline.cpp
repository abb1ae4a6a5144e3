#include "editor/drawing/spline.h"

#include <cmath>

#include "platform/memory.h"

namespace {

constexpr double SLACKEST_TENSION = 0.01;

// sinh(part) / sinh(whole), which stays finite under a tension at which those two overflow.
double SinhRatio(double part, double whole) {
    return std::exp(part - whole) * std::expm1(-2 * part) / std::expm1(-2 * whole);
}

// One coordinate of the curve: its values at the knots, and the terms that stand for its second derivatives there.
struct Coordinate {
    std::vector<double> values, bends;
};

struct Spline {
    std::vector<double> knots;  // the length of the polyline up to each corner
    double sigma = 0;           // the tension for each unit of that length
    Coordinate x, y;
};

// Solves the tridiagonal system for a curve that is at rest at both ends.
std::vector<double> SplineSolve(std::span<const double> knots, std::span<const double> values, double sigma) {
    const size_t count = knots.size();
    std::vector<double> bends(count), factors(count);
    struct Interval {
        double slope = 0, diagonal = 0, offDiagonal = 0;
    } before;
    for (size_t i = 0; i < count; ++i) {
        Interval after;
        if (i + 1 < count) {
            const double length = knots[i + 1] - knots[i], stretch = sigma * length;
            after = {(values[i + 1] - values[i]) / length, (stretch / std::tanh(stretch) - 1) / length,
                     (1 - stretch / std::sinh(stretch)) / length};
        }
        const double pivot = before.diagonal + after.diagonal - (i > 0 ? before.offDiagonal * factors[i - 1] : 0);
        bends[i] = (after.slope - before.slope - (i > 0 ? before.offDiagonal * bends[i - 1] : 0)) / pivot;
        factors[i] = after.offDiagonal / pivot;
        before = after;
    }
    for (size_t i = count - 1; i > 0; --i)
        bends[i - 1] -= factors[i - 1] * bends[i];
    return bends;
}

Spline FitSpline(std::span<const Point> points, double tension) {
    Spline spline;
    double length = 0;
    Point previous = points.front();
    for (const Point point : points) {
        length += std::hypot(point.x - previous.x, point.y - previous.y);
        previous = point;
        spline.knots.push_back(length);
        spline.x.values.push_back(point.x);
        spline.y.values.push_back(point.y);
    }
    spline.sigma = (tension == 0 ? SLACKEST_TENSION : tension) * (points.size() - 1) / length;
    for (Coordinate* coordinate : {&spline.x, &spline.y})
        coordinate->bends = SplineSolve(spline.knots, coordinate->values, spline.sigma);
    return spline;
}

Point PixelNear(double x, double y) { return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))}; }

// The parameter lies between knots i and i + 1.
Point SplinePoint(const Spline& spline, size_t i, double parameter) {
    const double gone = parameter - spline.knots[i], left = spline.knots[i + 1] - parameter;
    const double length = spline.knots[i + 1] - spline.knots[i];
    const double pullBack = SinhRatio(spline.sigma * left, spline.sigma * length);
    const double pullOn = SinhRatio(spline.sigma * gone, spline.sigma * length);
    const auto valueOf = [&](const Coordinate& coordinate) {
        const auto& [values, bends] = coordinate;
        return ((values[i] - bends[i]) * left + (values[i + 1] - bends[i + 1]) * gone) / length +
               (bends[i] * pullBack + bends[i + 1] * pullOn);
    };
    return PixelNear(valueOf(spline.x), valueOf(spline.y));
}

int64_t SampleCount(std::span<const Point> corners, int intervals) {
    int64_t longest = 0;
    for (size_t end = 1; end < corners.size(); ++end) {
        const Point span = corners[end] - corners[end - 1];
        longest = std::max<int64_t>({longest, std::abs(span.x), std::abs(span.y)});
    }
    return std::max<int64_t>(intervals != 0 ? intervals : longest * (std::ssize(corners) - 1), std::ssize(corners));
}

bool AddSample(Point pixel, Polyline& samples) {
    if (!samples.empty() && samples.back() == pixel)
        return true;
    if (!MemoryGranted((samples.size() + 1) * sizeof pixel))
        return false;
    samples.push_back(pixel);
    return true;
}

// Every segment gets the same share of the samples. False when memory ran out.
bool SplineCompute(const Spline& spline, int64_t count, const std::function<void(int)>& progress, Polyline& samples) {
    const int segments = static_cast<int>(spline.knots.size()) - 1;
    for (int i = 0; i < segments; ++i) {
        progress(segments - i);
        const int64_t share = (i + 1) * count / segments - i * count / segments;
        const double step = (spline.knots[i + 1] - spline.knots[i]) / share;
        for (int64_t k = 0; k < share; ++k)
            if (!AddSample(SplinePoint(spline, i, spline.knots[i] + k * step), samples))
                return false;
    }
    return AddSample(PixelNear(spline.x.values.back(), spline.y.values.back()), samples);
}

int SideOfLastSegment(std::span<const Point> path) { return SideOf(path.back() - path[path.size() - 2]); }

}  // namespace

SampledSpline SampleSpline(std::span<const Point> corners, SplineSettings settings,
                           const std::function<void(int)>& progress) {
    // The samples are shared out from the last corner back to the first.
    const Spline spline = FitSpline(Polyline(corners.rbegin(), corners.rend()), settings.tension);
    SampledSpline curve;
    curve.complete = SplineCompute(spline, SampleCount(corners, settings.intervals), progress, curve.samples);
    std::ranges::reverse(curve.samples);
    return curve;
}

// The curve's last step is a single pixel, which may be steep where the last segment is flat, or the other way round.
int ThicknessAlongSpline(int thickness, std::span<const Point> corners, std::span<const Point> samples) {
    return samples.size() < 2 ? thickness : thickness * SideOfLastSegment(corners) * SideOfLastSegment(samples);
}
