// The bitmap font that the outline generator writes, and that the converter and the text-image programs read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fontfiles/formats/dot_rows.h"
#include "installer/generator/glyph_runs.h"
#include "platform/bytes.h"

// A glyph wider or taller than this is taken for damage.
constexpr int MAX_GLYPH_DOTS = 8191;
constexpr size_t MAX_KERN_PAIRS = 0xFFFF;

struct GeneratorMetrics {
    int cellSize = 0;
    int belowBase = 0;       // dots from the bottom of the cell to the baseline
    int referenceWidth = 0;  // extra letter spacing is a percentage of it
    int pointTenths = 0;
    int resolution = 0;
};

enum class GlyphForm { ByteRuns, Raw, WordRuns };

struct GeneratorGlyphEntry {
    int id = 0;                // outline character id, 0 to 65535
    int horizontalOffset = 0;  // from the pen to the left column
    int verticalOffset = 0;    // from the bottom of the cell up to the bottom row
    int width = 0, height = 0;
    int setWidth = 0;
    size_t dataOffset = 0, dataLength = 0;  // within GeneratorFont::glyphData
    GlyphForm form = GlyphForm::ByteRuns;
};

struct KernPair {
    int first = 0, second = 0;  // outline character ids
    int amount = 0;             // dots
};

struct GeneratorFont {
    std::string name;
    GeneratorMetrics metrics;
    std::vector<GeneratorGlyphEntry> glyphs;
    std::vector<KernPair> kernPairs;
    Bytes glyphData;
};

// None when the magic is wrong, or when a table, a glyph's data or a run lies out of bounds.
std::optional<GeneratorFont> ParseGeneratorFont(ByteView file);
// Reads and parses a file. A failure is reported on standard error.
std::optional<GeneratorFont> BitmapFontOpen(std::string_view name);

// The first entry with the id; an empty glyph that carries the id when the font has none.
GeneratorGlyphEntry BitmapGlyphEntry(const GeneratorFont& font, int id);
// Empty for a glyph without a bitmap.
ByteView BitmapGlyphData(const GeneratorFont& font, const GeneratorGlyphEntry& glyph);
// The amount of the last pair of the two ids; 0 when there is none.
int KernAmount(const GeneratorFont& font, int first, int second);

// The height of a glyph's bottom and top row above the baseline row.
inline int GlyphBottom(const GeneratorFont& font, const GeneratorGlyphEntry& glyph) {
    return glyph.verticalOffset - font.metrics.belowBase;
}
inline int GlyphTop(const GeneratorFont& font, const GeneratorGlyphEntry& glyph) {
    return GlyphBottom(font, glyph) + glyph.height - 1;
}

// A glyph's black dots, whatever its form: row by row from the top, and all within its width and height.
std::vector<GlyphRun> GlyphRuns(const GeneratorFont& font, const GeneratorGlyphEntry& glyph);
DotRows GlyphRows(const GeneratorFont& font, const GeneratorGlyphEntry& glyph);

// Appends a glyph, filling in the entry's data fields and form. The runs come row by row from the top. A glyph too
// long for the wanted form is stored in the other one; false when it fits neither.
[[nodiscard]] bool AddGlyph(GeneratorFont& font, GeneratorGlyphEntry glyph, std::span<const GlyphRun> runs,
                            bool runLength);
Bytes GeneratorFontBytes(const GeneratorFont& font);
