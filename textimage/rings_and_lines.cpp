// rolvcir4: draws a ring, an arc of one or a line along a radius.

#include <algorithm>
#include <cmath>

#include "fontfiles/formats/tiff.h"
#include "textimage/command_line.h"
#include "textimage/error_log.h"
#include "textimage/measures.h"
#include "textimage/programs.h"
#include "textimage/shapes.h"

namespace {

constexpr std::string_view PROGRAM = "rolvcir4";

struct Figure {
    double radius;
    double thickness;  // outwards from the radius when positive, else inwards; a line's length
    double direction;  // of the arc's middle or of the line
    double extent;     // of the arc; 0 or less asks for a line, and gives its width

    bool IsLine() const { return extent <= 0; }
    int LineWidth() const { return IsLine() ? static_cast<int>(-extent) : 0; }
};

// A radius below 0 is allowed: the rings that it leaves at the centre or beyond are simply not drawn.
bool Drawable(const Figure& figure) {
    return Workable(figure.radius) && std::abs(figure.thickness) <= TIFF_LARGEST_SIDE && Workable(figure.extent) &&
           std::isfinite(figure.direction);
}

Arc ArcOf(const Figure& figure) {
    if (figure.extent >= FULL_TURN)
        return {.extent = FULL_TURN};
    const double extent = std::max(figure.extent, 0.0);
    const double start = ReducedAngle(figure.direction - extent / 2);
    return {start, start + extent, extent};
}

RadialLine LineOf(const Figure& figure) {
    return {figure.radius, figure.thickness, figure.LineWidth(), ArcOf(figure).start};
}

// The square around the whole circle, less the halves that the figure does not enter.
PageBox CanvasBox(const Figure& figure) {
    const int inner = static_cast<int>(std::max<double>(figure.LineWidth(), figure.radius));
    const int half = static_cast<int>(inner + std::max(figure.thickness, 0.0)) + 1;
    PageBox box{-half, -half, half, half};
    if (figure.LineWidth() == 0) {
        const Arc arc = ArcOf(figure);
        if (arc.start >= 180 && arc.end <= 360)
            box.x1 = 1;  // the centre's column belongs to both halves
        if (arc.end <= 180 && arc.end != 0)
            box.x0 = 0;
        if (arc.start >= 90 && arc.end <= 270)
            box.y0 = 0;
    }
    return figure.IsLine() ? BoxHolding(box, RadialLineBounds(LineOf(figure))) : box;
}

// From the ring farthest from the given radius to that radius.
void DrawRings(Canvas& canvas, const Figure& figure) {
    const double side = figure.thickness > 0 ? 1 : -1;
    for (double distance = std::abs(figure.thickness) - 1; distance >= 0; --distance) {
        ConsoleProgress(Stream::Output, Format("%4d\r", static_cast<int>(distance)));
        if (const double radius = figure.radius + side * distance; radius > 0)
            DrawArc(canvas, radius, ArcOf(figure));
    }
}

bool MayHavePinholes(const Figure& figure) {
    const bool lineAlongAxis = figure.LineWidth() != 0 && std::fmod(figure.direction, 90) == 0;
    return std::abs(figure.thickness) > 1 && !lineAlongAxis;
}

}  // namespace

int RingsAndLinesMain(const Arguments& arguments) {
    if (arguments.empty()) {
        ShowBanner(Stream::Error, Format("Rolvcir4: Circle and line generator.  Version %4.2f\n", 1.006));
        return 1;
    }
    const auto [values, stripRows] = ParseImageCommandLine(arguments);
    const Figure figure{values.Real(0), values.Real(1), std::fmod(values.Real(2), FULL_TURN), values.Real(3)};
    const double referenceDistance = values.Integer(4);
    File output = OpenOutputOrExit(PROGRAM, values.Name(5));
    if (!Drawable(figure)) {
        LogError(PROGRAM, "Radius, thickness or angle out of range.");
        return 1;
    }
    auto canvas = CanvasAllocate(PROGRAM, CanvasBox(figure), stripRows);
    if (!canvas)
        return 1;

    if (figure.IsLine())
        DrawRadialLine(*canvas, LineOf(figure));
    else
        DrawRings(*canvas, figure);
    ConsoleProgress(Stream::Output, "     \r");
    if (MayHavePinholes(figure))
        FillPinholes(*canvas);
    return CanvasWriteTiff(*canvas, output, {Radians(figure.direction), -referenceDistance}) ? 0 : 1;
}
