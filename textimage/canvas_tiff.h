// Saves the inked part of a canvas as a one-bit TIFF file that carries a reference point.
#pragma once

#include <string_view>

#include "platform/files.h"
#include "textimage/canvas.h"

constexpr int DEFAULT_STRIP_ROWS = 50;

// Seen in the direction `angle` (radians, clockwise from 3 o'clock), the point lies this far behind the page's origin
// and this far to its right.
struct ReferencePoint {
    double angle = 0, behind = 0, right = 0;
};

// An existing file of that name stays as it is until CanvasWriteTiff has succeeded.
File OpenOutputOrExit(std::string_view programName, std::string_view fileName);
// Writes and closes the file. False after a report.
[[nodiscard]] bool CanvasWriteTiff(Canvas& canvas, File& file, ReferencePoint reference);
