// Letting the user enter a chain of line segments, with its style and thickness.
#pragma once

#include <optional>
#include <string_view>

#include "editor/drawing/spline.h"
#include "editor/windows/edit_window.h"
#include "platform/input.h"

// While a rubber band follows the pointer.
extern const PointerShape RUBBER_BAND_POINTER;

// What the OPTIONS menu sets.
struct LineOptions {
    EdgeMode style = EdgeMode::NoEdge;
    SplineSettings spline;
};

struct EnteredLine {
    Polyline corners;  // two or more, and no two neighbours the same
    LineOptions options;
    int thickness = 0;
};

// For a caller that shows the tool option bar. The name is the hints' title. None when the user gives up or enters
// no segment.
std::optional<EnteredLine> PolylineInput(std::string_view name, EdgeMode style, EditWindow& window);
