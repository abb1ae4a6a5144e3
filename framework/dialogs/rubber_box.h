// Letting the user drag a box, or span one, as an inverted outline on the screen.
#pragma once

#include <optional>
#include <string_view>

#include "framework/input/events.h"

enum class RightButton { Ignored, Allowed };

// Drags the box within the limits. Gives EV_LEFT, EV_ABORT or, where allowed, EV_RIGHT.
CommandCode MoveBox(Rect& box, Rect limits, RightButton right);

// Spans a box from the anchor to the pointer; none when cancelled. The texts go into the hint.
std::optional<Rect> DefineBox(Point anchor, std::string_view title, std::string_view what,
                              std::string_view name = "box");
