// The five text-image programs.
#pragma once

#include "platform/program.h"

// rolvrot: a line of text along a turned baseline.
int RotatedTextMain(const Arguments& arguments);
// rolvcir1, rolvcir2 and rolvcir3: the three steps of a text around a circle.
int CirclePreparationMain(const Arguments& arguments);
int CircleLayoutMain(const Arguments& arguments);
int CircleCompositionMain(const Arguments& arguments);
// rolvcir4: rings, arcs and radial lines.
int RingsAndLinesMain(const Arguments& arguments);
