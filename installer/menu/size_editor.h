// The screen on which the user gives each typeface its point sizes.
#pragma once

#include <cstdint>

#include "installer/menu/main_screen.h"

// True when the fonts are to be made, false for Esc.
bool EditPointSizes(InstallParameters& parameters, TypefacePane& pane, int64_t freeDiskBytes);
