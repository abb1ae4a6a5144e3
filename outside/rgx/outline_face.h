// A TrueType or OpenType font, rasterised by FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "installer/generator/generator_font.h"
#include "installer/generator/job_file.h"
#include "outside/rgx/font_tables.h"

// The installer stops at 1000 dots down, but a printer's dots may be much closer across.
constexpr int MAX_EM_DOTS = 4000;

// A character cut to its ink.
struct RasterisedCharacter {
    Point bottomLeft;  // from the pen, with y upwards and the baseline row at 0
    Size size;
    int advance = 0;  // as if the character were not turned
    std::vector<GlyphRun> runs;
};

// False when the bytes, which must outlive it, are no scalable font with a Unicode character map.
class OutlineFace {
public:
    explicit OutlineFace(ByteView font);
    ~OutlineFace();

    explicit operator bool() const;
    // Family and style, such as "Liberation Sans Bold".
    std::string Description() const;
    // Of a font without TableDamage: what is damaged, such as "glyph 36 (U+0041): it cannot be read", where FreeType
    // cannot read its tables or a Unicode map that it declares, or a glyph is not drawn as the font says. Empty for a
    // sound font, whose empty characters are those that it makes so, and for one that is no scalable font with a
    // Unicode map. The glyphs of these characters are drawn for it, or with none given every glyph, and then one of
    // them hinted too.
    std::string Damage(std::optional<std::span<const int>> ids) const;
    // As the user reads it, with the character of its glyph where the font maps one to it.
    std::string Described(const FontDamage& damage) const;

    // Takes the job's size, slant and turn for the calls below. None when the em is out of range.
    std::optional<GeneratorMetrics> Scale(const GeneratorJobFile& job);
    // A character that the font lacks is empty; none when it is too large or cannot be drawn.
    std::optional<RasterisedCharacter> Rasterise(int id);
    // The pairs among these characters that move by a dot or more.
    std::vector<KernPair> KernPairs(std::span<const int> ids) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
