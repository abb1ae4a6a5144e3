// Kerning as newer fonts hold it, in the pair adjustments of their GPOS table. FreeType reads only the older table.
#pragma once

#include <span>
#include <vector>

#include "platform/bytes.h"

// The change of the first glyph's advance, in font units, for every pair of these glyph indices: the pair of
// glyphs[a] and glyphs[b] is at a * glyphs.size() + b. What lies outside a damaged table counts as 0.
std::vector<int> PairAdjustments(ByteView gpos, std::span<const int> glyphs);
