// What a conversion works from, and the writers that it hands the work to.
#pragma once

#include <array>
#include <vector>

#include "installer/converter/options.h"
#include "installer/generator/generator_font.h"
#include "installer/generator/map_file.h"
#include "platform/files.h"

constexpr int NOT_WANTED = -1;
constexpr int SPACE_ID = 32;

struct CodeTable {
    std::array<int, MAP_CODES> ids{};  // the outline character id of each code, or NOT_WANTED
    int codeCount = 0;                 // the map's highest code
};

CodeTable IdentityCodeTable();
CodeTable CodeTableOfMap(const MapFile& map);

struct Conversion {
    ConverterOptions options;
    GeneratorFont font;
    CodeTable codes;
};

struct CodedGlyph {
    int code = 0;
    GeneratorGlyphEntry glyph;
};

// The glyph of every wanted code, in code order; one that the font lacks is empty.
std::vector<CodedGlyph> WantedGlyphs(const Conversion& conversion);
inline bool IsDefined(const GeneratorGlyphEntry& glyph) { return glyph.setWidth != 0 || glyph.width != 0; }
// Whether a wanted code has a glyph to write. The space counts only in a house font: a soft font makes its spaces
// from the pitch.
bool WritesACharacter(const Conversion& conversion);

// Shows which character is being written.
void ReportCharacter(const ConverterOptions& options, const CodedGlyph& character);
// Says that a character's measures do not fit the output format.
void ReportTooLarge(const CodedGlyph& character);

// The numbers that tell the reports of a shortage apart.
enum class Shortage { SoftFontHeader = 1, CharacterTable = 4 };
void ReportShortage(Shortage shortage);

// These report why they fail. A failed write shows when the file is committed.
bool WriteHouseOutput(const Conversion& conversion, File& output);
bool WriteSoftOutput(const Conversion& conversion, File& output);

// The file is left for the caller to commit. It is false, and reported, when it could not be made.
File WriteKernFile(const Conversion& conversion);
