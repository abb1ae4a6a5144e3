#include "editor/drawing/seed_fill.h"

#include <vector>

namespace {

int Wrapped(int value, int period) { return (value % period + period) % period; }

bool PatternBit(BitmapView pattern, Point fromSeed) {
    const auto [width, height] = pattern.size;
    return pattern.Pixel({Wrapped(fromSeed.x, width), height - 1 - Wrapped(fromSeed.y, height)});
}

// The whole run of blank pixels that a blank pixel lies in.
Rect SpanAround(Point pixel, const Sheet& sheet) {
    Rect span = RectBetween(pixel, pixel);
    while (sheet.IsBlank({span.x0 - 1, pixel.y}))
        --span.x0;
    while (sheet.IsBlank({span.x1 + 1, pixel.y}))
        ++span.x1;
    return span;
}

// One seed for each blank run of the row that touches the span.
void FindSeeds(Rect span, int row, const Sheet& sheet, std::vector<Point>& seeds) {
    bool inRun = false;
    for (int x = span.x1; x >= span.x0; --x) {
        const bool blank = sheet.IsBlank({x, row});
        if (blank && !inRun)
            seeds.push_back({x, row});
        inRun = blank;
    }
}

}  // namespace

void SeedFill(Point seed, std::optional<BitmapView> pattern, Sheet& sheet, const std::function<bool()>& stop) {
    // A copy is filled solid, so that the pattern's blank pixels do not pass for places still to be filled.
    Bytes copy(sheet.Bits().bits.begin(), sheet.Bits().bits.end());
    Sheet reached({copy, sheet.Bits().size}, sheet.Range());
    std::vector<Point> seeds{seed};
    do {
        const Point next = seeds.back();
        seeds.pop_back();
        if (!reached.IsBlank(next))
            continue;
        const Rect span = SpanAround(next, reached);
        reached.Paint(span, true);
        for (Point pixel{span.x0, next.y}; pixel.x <= span.x1; ++pixel.x)
            if (!pattern || PatternBit(*pattern, pixel - seed))
                sheet.Paint(pixel, true);
        FindSeeds(span, next.y + 1, reached, seeds);
        FindSeeds(span, next.y - 1, reached, seeds);
    } while (!seeds.empty() && !stop());
}
