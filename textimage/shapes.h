// Rings, arcs and radial lines around the page's origin. Angles are degrees, clockwise from 12 o'clock.
#pragma once

#include "textimage/canvas.h"

struct Arc {
    double start = 0, end = 0;
    double extent = 0;  // a full turn or more is the whole circle
};

struct RadialLine {
    double radius = 0, length = 0;
    int width = 0;
    double angle = 0;
};

// One dot thick.
void DrawArc(Canvas& canvas, double radius, Arc arc);

void DrawRadialLine(Canvas& canvas, const RadialLine& line);
// The dots that the line can reach.
Rect RadialLineBounds(const RadialLine& line);

// Inks every blank dot whose four neighbours are inked: the gaps that rings or lines laid side by side leave.
void FillPinholes(Canvas& canvas);
