// Keeping drawing out of the windows that lie in front.
#pragma once

#include <span>
#include <vector>

#include "platform/geometry.h"

using Obscuring = std::span<const Rect>;

// They do not overlap, and cover all of the box that is not obscured.
std::vector<Rect> VisiblePieces(Rect box, Obscuring obscuring);
bool IsUnobscured(Rect box, Obscuring obscuring);

// For a caller that holds a drawing bracket.
void FillVisible(Rect box, int code, Obscuring obscuring);

// Moves a box that sticks out back in, keeping its size.
Rect ShiftRectInside(Rect box, Rect limits);
