// Points and rectangles. A rectangle includes both ends and is written left, right, then the two rows.
#pragma once

#include <algorithm>

struct Point {
    int x = 0, y = 0;

    bool operator==(const Point&) const = default;
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
};

struct Size {
    int width = 0, height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;

    bool operator==(const Rect&) const = default;
    constexpr int Width() const { return x1 - x0 + 1; }
    constexpr int Height() const { return y1 - y0 + 1; }
    constexpr bool Empty() const { return x0 > x1 || y0 > y1; }
    constexpr Point Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    constexpr bool Contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

constexpr Rect RectAt(Point corner, Size size) {
    return {corner.x, corner.x + size.width - 1, corner.y, corner.y + size.height - 1};
}

constexpr Rect RectBetween(Point a, Point b) {
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

constexpr Rect Shifted(Rect r, Point by) { return {r.x0 + by.x, r.x1 + by.x, r.y0 + by.y, r.y1 + by.y}; }

// By so much on either side.
constexpr Rect Grown(Rect r, int dx, int dy) { return {r.x0 - dx, r.x1 + dx, r.y0 - dy, r.y1 + dy}; }

constexpr Rect Intersection(Rect a, Rect b) {
    return {std::max(a.x0, b.x0), std::min(a.x1, b.x1), std::max(a.y0, b.y0), std::min(a.y1, b.y1)};
}

constexpr Rect Union(Rect a, Rect b) {
    return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

constexpr bool Overlap(Rect a, Rect b) { return !Intersection(a, b).Empty(); }

constexpr Point Clamped(Point p, Rect r) {
    return {std::max(r.x0, std::min(p.x, r.x1)), std::max(r.y0, std::min(p.y, r.y1))};
}
