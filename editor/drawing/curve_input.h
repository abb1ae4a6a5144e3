// Letting the user span a circle or an ellipse. Each gives the pixels to draw, or none when the user gives up.
#pragma once

#include <optional>
#include <vector>

#include "editor/windows/edit_window.h"

std::optional<std::vector<Point>> CircleInput(EditWindow& window);
std::optional<std::vector<Point>> EllipseInput(EditWindow& window);
