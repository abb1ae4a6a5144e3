// A text as the glyphs of a generator font, and the drawing of one glyph.
#pragma once

#include <string_view>
#include <vector>

#include "installer/generator/generator_font.h"
#include "textimage/canvas.h"
#include "textimage/text.h"

struct TextGlyph {
    int code = 0;
    GeneratorGlyphEntry entry;
    int kern = 0;  // dots between the glyph before it and this one
};

// Without a loaded map the codes are the outline ids.
std::vector<TextGlyph> GlyphsOfText(const GeneratorFont& font, const TranslationMap& map, std::string_view text);

// A position on the baseline, in page coordinates.
struct Pen {
    double x = 0, y = 0;
};

void DrawGlyph(Canvas& canvas, const GeneratorFont& font, const GeneratorGlyphEntry& glyph, Pen pen);
// The dots that DrawGlyph can reach.
Rect GlyphBounds(const GeneratorFont& font, const GeneratorGlyphEntry& glyph, Pen pen);
