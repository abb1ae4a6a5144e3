// Enlarging, slanting and emboldening pictures.
#pragma once

#include <span>
#include <vector>

#include "fontfiles/formats/dot_rows.h"
#include "framework/raster/bitmap.h"

enum class Slant { Left, Right };

// How often each of so many lines appears at a size of at least 100 percent. The plan is only close to the percentage,
// and may drop a line for which it has repeated others.
std::vector<int> CopyCounts(int lines, int percent);
int TotalCopies(std::span<const int> counts);
// The counts are for the columns from the right and for the rows from the top.
DotRows Replicated(const DotRows& dots, std::span<const int> columnCounts, std::span<const int> rowCounts);

// These two work in place, and what they push beyond an edge is lost. The bottom row of a slant stays where it is.
void SlantRows(BitmapSpan bitmap, int rowsPerColumn, Slant direction);
// Smears the ink so many columns to the right and rows up.
void Embolden(BitmapSpan bitmap, Size by);
