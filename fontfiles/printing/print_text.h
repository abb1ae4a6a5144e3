// Prints a line of text with the fonts of a font set. The printer gets dots only.
#pragma once

#include <cstdint>
#include <string_view>

#include "fontfiles/formats/font_model.h"

// In a print text the bytes 1 to 127 are characters. These are the controls; other bytes are ignored.
enum PrintControl : uint8_t {
    PRINT_CHAR_ZERO = 128,
    PRINT_LITERAL = 133,          // the next byte is a character, whatever its code
    PRINT_SELECT_FONT = 134,      // the next byte is a slot, counted from 1
    PRINT_STEP = 136,             // one column to the right
    PRINT_COLUMN = 138,           // to the column that the next four digits give
    PRINT_BLANK = 139,            // as many columns to the right as the next byte says
    PRINT_BACK = 142,             // and to the left
    PRINT_INVERSE = 146,          // this and the next two switch on and off
    PRINT_UNDERLINE_WORDS = 149,  // not the blanks between them
    PRINT_UNDERLINE_ALL = 152,
};

// Prints those bands, and leaves the print position at the left margin below them. The slot, the underlining and the
// inverse stay as the text leaves them. A font file that cannot be read is reported, and stops the print.
void PrintTextLine(std::string_view text, FontSet& set, int topBand, int lowestBand);
