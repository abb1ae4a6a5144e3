// The tables of a TrueType or OpenType font that RGX reads, checked against each other. FreeType takes a damaged font
// without a word and draws what it cannot find as blanks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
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

// Whether the bytes begin as a TrueType or OpenType font, or a collection of them, does.
bool HasTableDirectory(ByteView font);

// The bytes that the tables which RGX reads take by the font's table directory: more than the file holds when it is
// cut short. A table that nothing reads, such as a time stamp, does not count. 0 for the other forms. Of a collection,
// the first font is looked at.
uint64_t BytesOfTables(ByteView font);

// Of a font whose tables are all there: where its glyph counts, glyph places, metrics, character maps or charstrings
// disagree, or a glyph's description does not fill its place. None for the other forms, which FreeType checks itself.
// It reads each table's bytes a bounded number of times, however they are arranged. Of CFF outlines, the charstrings
// of these glyphs are followed to their ends, and with none given those of every glyph.
std::optional<FontDamage> TableDamage(ByteView font, std::optional<std::span<const int>> charstrings = std::nullopt);

// Of a font without TableDamage: the first of these glyphs whose charstring breaks off or calls its subroutines too
// often. None for a font without CFF outlines.
std::optional<FontDamage> CharstringDamage(ByteView font, std::span<const int> glyphs);

// A map of cmap by its directory.
struct MapRecord {
    int platform = 0, encoding = 0, format = 0;
};

// The maps of cmap where FreeType finds characters, Unicode's own and Windows' Unicode ones, in the directory's order.
// Of a font without TableDamage.
std::vector<MapRecord> UnicodeMaps(ByteView font);

// The glyphs of a font with TrueType outlines and without TableDamage, read from their own bytes. None for a font
// without a glyph table.
class TrueTypeGlyphs {
public:
    explicit TrueTypeGlyphs(ByteView font);

    int Count() const { return count_; }
    // The box that a glyph's header gives; none for a glyph that has no outline.
    std::optional<GlyphBox> Box(int glyph) const;
    // What FreeType would not read of a glyph's bytes: those past the end of its description, or its description
    // running past them, such as "its description takes 88 of the 126082 bytes that loca gives it".
    std::optional<std::string> DescriptionDamage(int glyph) const;

private:
    ByteView Bytes(int glyph) const;

    ByteView glyf_, loca_;
    bool longForm_ = false;
    int count_ = 0;
};
