/*
 * Builds the font from a blank without runs and three glyphs that share one set of runs, so 'p'
 * differs from the capitals only in its id and one metric.
 */
#include "tests/fuzz/generated_font.h"

#include "installer/generator/generator_font.h"
#include "tests/fuzz/fuzz.h"

Bytes GeneratedFont(bool runLength) {
    GeneratorFont font{.name = "Seed", .metrics = {12, 3, 12, 30, 300}, .kernPairs = {{'A', 'V', -2}}};
    const GlyphRun runs[] = {{0, 1, 3}, {1, 0, 1}, {1, 4, 1}, {3, 0, 5}};
    Require(AddGlyph(font, {.id = ' ', .setWidth = 4}, {}, runLength), "a blank glyph fits");
    for (const int id : {'A', 'V', 'p'})
        Require(AddGlyph(font, {id, 1, id == 'p' ? 1 : 3, 5, 4, 7}, runs, runLength), "a small glyph fits");
    return GeneratorFontBytes(font);
}
