// The tables of a TrueType or OpenType font that RGX reads, checked against each other. FreeType takes a damaged font
// without a word and draws what it cannot find as blanks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"

// A glyph's extent in font units.
struct GlyphBox {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// What is damaged, such as "loca is out of order", and the glyph that it concerns, if any.
struct FontDamage {
    std::string what;
    std::optional<int> glyph;
};

// The bytes that the tables which RGX reads take by the font's table directory: more than the file holds when it is
// cut short. A table that nothing reads, such as a time stamp, does not count. 0 for the other forms. Of a collection,
// the first font is looked at.
uint64_t BytesOfTables(ByteView font);

// Of a font whose tables are all there: where its glyph counts, glyph places, metrics, character maps or charstrings
// disagree. None for the other forms, which FreeType checks itself.
std::optional<FontDamage> TableDamage(ByteView font);

// By glyph index, the boxes that the headers of TrueType glyphs give, and none for a glyph that has no outline. Empty
// for a font without a glyph table. Of a font without TableDamage.
std::vector<std::optional<GlyphBox>> GlyphBoxes(ByteView font);
