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

// The installer stops at 1000 dots down, but a printer's dots may be much closer across.
constexpr int MAX_EM_DOTS = 4000;

// A character cut to its ink.
struct RasterisedCharacter {
    Point bottomLeft;  // from the pen, with y upwards and the baseline row at 0
    Size size;
    int advance = 0;  // as if the character were not turned
    std::vector<GlyphRun> runs;
};

// The bytes that a TrueType or OpenType font's table directory says that it takes: more than it holds when the file is
// cut short. 0 for the other forms. Of a collection, the first font is looked at.
uint64_t BytesOfTables(ByteView font);

// False when the bytes, which must outlive it, are no scalable font with a Unicode character map.
class OutlineFace {
public:
    explicit OutlineFace(ByteView font);
    ~OutlineFace();

    explicit operator bool() const;
    // Family and style, such as "Liberation Sans Bold".
    std::string Description() const;

    // Takes the job's size, slant and turn for the calls below. None when the em is out of range.
    std::optional<GeneratorMetrics> Scale(const GeneratorJobFile& job);
    // A character that the font lacks is empty; none when it is damaged or too large, or when the font's map gives it
    // an outline that cannot be read.
    std::optional<RasterisedCharacter> Rasterise(int id);
    // The pairs among these characters that move by a dot or more.
    std::vector<KernPair> KernPairs(std::span<const int> ids) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
