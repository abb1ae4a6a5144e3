#include "textimage/glyphs.h"

std::vector<TextGlyph> GlyphsOfText(const GeneratorFont& font, const TranslationMap& map, std::string_view text) {
    std::vector<TextGlyph> glyphs;
    for (const int code : TextCodes(text)) {
        const int id = map.Loaded() ? MapCode(map, code) : code;
        const int kern = glyphs.empty() ? 0 : KernAmount(font, glyphs.back().entry.id, id);
        glyphs.push_back({code, BitmapGlyphEntry(font, id), kern});
    }
    return glyphs;
}

void DrawGlyph(Canvas& canvas, const GeneratorFont& font, const GeneratorGlyphEntry& glyph, Pen pen) {
    const Rect bounds = GlyphBounds(font, glyph, pen);
    for (const GlyphRun& run : GlyphRuns(font, glyph)) {
        // A bit stream is placed as a whole, whereas each stored run is truncated to a column of its own.
        const int column = glyph.form == GlyphForm::Raw ? bounds.x0 + run.start
                                                        : static_cast<int>(run.start + pen.x + glyph.horizontalOffset);
        CanvasSetRun(canvas, {column, bounds.y0 + run.row}, run.length);
    }
}

Rect GlyphBounds(const GeneratorFont& font, const GeneratorGlyphEntry& glyph, Pen pen) {
    const Point corner{static_cast<int>(pen.x + glyph.horizontalOffset),
                       static_cast<int>(pen.y) - GlyphTop(font, glyph)};
    return RectAt(corner, {glyph.width, glyph.height});
}
