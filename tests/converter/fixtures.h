// Small generator fonts drawn as text, and ways to look at what became of them.
#pragma once

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fontfiles/formats/house_font.h"
#include "fontfiles/formats/soft_font.h"
#include "installer/generator/generator_font.h"
#include "tests/support/sandbox.h"

using Drawing = std::vector<std::string>;
// Columns from the pen, and rows up from the baseline row.
using Ink = std::set<std::pair<int, int>>;

inline const Drawing FLAG = {"####.##", "#......", "###....", "#......", "#......"};
inline Drawing Slab(int width, int height) { return Drawing(height, std::string(width, '#')); }

inline GeneratorFont EmptyFont() {
    return {"Test Face",
            {.cellSize = 50, .belowBase = 10, .referenceWidth = 48, .pointTenths = 125, .resolution = 300}};
}

// Each row gets a white dot at both ends, so that a run touching an edge still has ".#" before it
// and "#." after it. The place of ".#" in the padded line is then the run's first column in the
// drawing. The row "####.##" has ".#" at 0 and 5 and "#." at 4 and 7, which gives 4 dots from
// column 0 and 2 dots from column 5.
inline std::vector<GlyphRun> RunsOf(const Drawing& drawing) {
    std::vector<GlyphRun> runs;
    for (int row = 0; row < std::ssize(drawing); ++row) {
        const std::string line = '.' + drawing[row] + '.';
        for (size_t at = line.find(".#"); at != std::string::npos; at = line.find(".#", at + 1))
            runs.push_back({row, int(at), int(line.find("#.", at) - at)});
    }
    return runs;
}

// bottomLeft counts from the pen and the baseline, but a glyph entry counts up from the bottom of
// the cell, so belowBase is added. ASSERT_TRUE needs a void function; its failure leaves Draw, not
// the test that called it.
inline void Draw(GeneratorFont& font, int id, int setWidth, const Drawing& drawing = {}, Point bottomLeft = {},
                 bool runLength = true) {
    const GeneratorGlyphEntry glyph{.id = id,
                                    .horizontalOffset = bottomLeft.x,
                                    .verticalOffset = bottomLeft.y + font.metrics.belowBase,
                                    .width = drawing.empty() ? 0 : int(drawing[0].size()),
                                    .height = int(drawing.size()),
                                    .setWidth = setWidth};
    ASSERT_TRUE(AddGlyph(font, glyph, RunsOf(drawing), runLength));
}

// Columns go from left to right and rows from the bottom up, which is the set's own order, so each
// dot belongs at the end.
inline Ink InkOf(const DotRows& dots, int left, int top) {
    Ink ink;
    for (int column = 0; column < dots.size.width; ++column)
        for (int row = dots.size.height - 1; row >= 0; --row)
            if (dots.Dot(column, row))
                ink.emplace_hint(ink.end(), left + column, top - row);
    return ink;
}

inline Ink InkOf(const PlacedChar& character) { return InkOf(character.dots, character.left, character.top); }

inline Ink InkOf(const GeneratorFont& font, int id) {
    const GeneratorGlyphEntry glyph = BitmapGlyphEntry(font, id);
    return InkOf(GlyphRows(font, glyph), glyph.horizontalOffset, GlyphTop(font, glyph));
}

// A fault is reported and the font still returned, since ASSERT_EQ cannot be used in a function
// with a result.
inline SoftFontFile SoftFontIn(const std::string& path) {
    const SoftFontFile font = ReadSoftFont(FileBytes(path));
    EXPECT_EQ(font.fault, SoftFontFault::None) << path;
    return font;
}
