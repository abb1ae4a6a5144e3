// The three numbers with which a picture file places a character.
#pragma once

#include <string>
#include <string_view>

// Where a character's picture stands. Its rows count upwards, and the baseline is row 7.
struct Placement {
    int leftBearing = 0, rightBearing = 0, topRow = 0;

    bool operator==(const Placement&) const = default;
};

// A TIFF's description, and an edit file's first line.
std::string DescribePlacement(Placement placement);
// With any other description, or none, the picture has no bearings and stands just above the baseline.
Placement PlacementOf(std::string_view description, int height);
