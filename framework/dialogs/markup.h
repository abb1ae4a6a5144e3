// TextMarkup, the language of every text that a box shows. Words wrap at the right edge, and:
//
//     \n       a new line, at the left edge       /c text /c   centred
//     /dN      N pixels down, at the margin       /r text      right-aligned up to the line's end, without escapes
//     /lN      a margin of N characters           /s           page break
//     // /"    that character                     /e           end of the text
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

struct Raster;

// Markup that shows a text as it stands. Every name, commentary or typed text goes through this on its way into a box.
std::string EscapeMarkup(std::string_view text);

// Clears the area and draws the text in it: into a raster or, without one, on the screen in the present colours. Gives
// the rest of the text after a page break or from the word that did not fit; none when all was drawn.
std::optional<std::string_view> DrawMarkupText(std::string_view text, Rect area, Raster* raster = nullptr);
