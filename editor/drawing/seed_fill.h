// Filling a blank area with a pattern.
#pragma once

#include <functional>
#include <optional>

#include "editor/drawing/sheet.h"

// Fills the blank pixels that can be reached from the seed without a diagonal step; a seed on ink fills nothing. The
// pattern is tiled with its bottom left pixel on the seed, and without one the fill is solid. `stop` is asked between
// spans, and what has been filled by then stays.
void SeedFill(Point seed, std::optional<BitmapView> pattern, Sheet& sheet, const std::function<bool()>& stop);
