// Outlines, fills and shadows. Erosion peels a shape layer by layer: the peeled layers are its outline band, and what
// remains is its core.
#pragma once

#include "effects/work_bitmap.h"

// The patterns between these two grow denser with their number.
constexpr int FILL_HOLLOW = 0, FILL_SOLID = 10;

// A count of passes outside 0..998 leaves its step out.
struct EffectSpec {
    bool active = false;
    int outlinePasses = 0;   // the band's thickness
    int interiorPasses = 0;  // how far inside the shape's edge the core begins
    int fillPattern = FILL_HOLLOW;
};

struct Effects {
    EffectSpec character, shadow;
    Point shadowVector;  // y downward; the bitmap's margins must have room for it
};

// Shows each step's label on the standard output while it runs.
void ApplyEffects(WorkBitmap& bitmap, const Effects& effects);
