// Plays the printer: turns a stream of PCL or Canon commands back into pages.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/geometry.h"

// Dots are counted from the left margin, and downwards from where the page's printing began.
struct PrintedPage {
    std::set<std::pair<int, int>> dots;  // x and y
    std::string text;                    // what the printer's own font shows, with '\n' for each move down after some
    int endRow = 0;                      // of the print position
    bool ejected = false;

    // Empty for a page without dots.
    Rect InkBox() const;
    // A string for each row, with '*' for a dot and '.' for none.
    std::vector<std::string> Drawing(Rect area) const;
};

// A command that is unknown or cut short fails the test. A last page on which nothing happened is left out.
std::vector<PrintedPage> DecodePrintout(ByteView stream);
