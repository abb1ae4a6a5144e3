// Fixtures of the text-image tests: a font of solid blocks, and finished images as libtiff decodes them.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "platform/geometry.h"

// Every dot is given from the image's reference point, with y downwards.
struct Image {
    std::set<std::pair<int, int>> dots;

    bool Has(int x, int y) const { return dots.contains({x, y}); }
    Rect Bounds() const;
    bool operator==(const Image&) const = default;
};

Image ReadImage(const std::string& path);
Image ImageOf(std::initializer_list<Rect> boxes);

// A 10-point font with a reference width of 20. 'A' and 'B' are 8 by 10 and 4 by 6 dots, stand on the baseline one dot
// from the pen and advance by 10 and 6; the blank advances by 4. 'A' before 'B' is kerned by -2.
void PutBlockFont(const std::string& path, bool runLength = true);

// With LF line ends.
std::string TextOf(const std::string& path);

void PrintTo(const Rect& box, std::ostream* out);
