// Shrinking a picture by averaging the area that each new dot covers.
#pragma once

#include <functional>

#include "fontfiles/formats/dot_rows.h"

// Of the original, along each axis.
struct Percentages {
    int width = 100, height = 100;

    bool operator==(const Percentages&) const = default;
};

// Before it is cut down to whole dots.
struct ExactSize {
    double width, height;

    Size Whole() const { return {static_cast<int>(width), static_cast<int>(height)}; }
};

ExactSize ReducedSize(Size size, Percentages scale);

// Neither percentage is above 100. The result may be empty. onRow is given the number of each new row, from 1.
DotRows ReduceAreaAverage(const DotRows& dots, Percentages scale, const std::function<void(int)>& onRow = nullptr);
