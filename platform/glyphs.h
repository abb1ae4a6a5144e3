// The screen's 8 x 8 characters.
#pragma once

#include <array>
#include <cstdint>

// Top row first, bit 7 leftmost. The last column is always blank.
using Glyph = std::array<uint8_t, 8>;

// Codes 24 to 27 are the arrows up, down, right and left. Code 0 is blank; other control codes and those beyond 126
// are a hollow box.
const Glyph& RomGlyphAddress(uint8_t code);
