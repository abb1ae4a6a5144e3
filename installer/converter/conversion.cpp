/*
 * Settles which characters a conversion takes, and reports on them as they are written. A code
 * table gives each code an outline id, either its own number or what a map says. WantedGlyphs
 * looks those ids up in the font, and the check for an empty result and both writers start from
 * its list, so they agree on selection and order.
 */
#include "installer/converter/conversion.h"

#include <algorithm>
#include <numeric>

#include "platform/console.h"

namespace {

void PrintCharMetrics(int code, const GeneratorGlyphEntry& glyph) {
    Print("%d : %d\n", code, glyph.id);
    Print("  Horz off  = %d\n", glyph.horizontalOffset);
    Print("  Vert off  = %d\n", glyph.verticalOffset);
    Print("  Set width = %d\n", glyph.setWidth);
    Print("  Height    = %d\n", glyph.height);
    Print("  Width     = %d\n", glyph.width);
}

}  // namespace

CodeTable IdentityCodeTable() {
    CodeTable table{.codeCount = MAP_CODES};
    std::iota(table.ids.begin(), table.ids.end(), 0);
    return table;
}

CodeTable CodeTableOfMap(const MapFile& map) {
    CodeTable table{.codeCount = HighestCode(map)};
    // Zero is an id like any other, so the zeroed table must be overwritten before the pairs go
    // in; a code that the map leaves out then stays unwanted. Where a code is repeated, its last
    // pair wins.
    table.ids.fill(NOT_WANTED);
    for (const MapPair& pair : map.pairs)
        table.ids[pair.code] = pair.id;
    return table;
}

std::vector<CodedGlyph> WantedGlyphs(const Conversion& conversion) {
    std::vector<CodedGlyph> wanted;
    for (int code = 0; code < MAP_CODES; ++code)
        if (const int id = conversion.codes.ids[code]; id != NOT_WANTED)
            wanted.push_back({code, BitmapGlyphEntry(conversion.font, id)});
    return wanted;
}

bool WritesACharacter(const Conversion& conversion) {
    const bool house = conversion.options.outputType == OutputType::House;
    return std::ranges::any_of(WantedGlyphs(conversion), [house](const CodedGlyph& character) {
        return IsDefined(character.glyph) && (house || character.glyph.id != SPACE_ID);
    });
}

void ReportCharacter(const ConverterOptions& options, const CodedGlyph& character) {
    if (options.metricsListing)
        PrintCharMetrics(character.code, character.glyph);
    else
        ConsoleProgress(Stream::Output, Format("%d ", character.code));
    if (options.installerMode)
        ConsoleProgress(Stream::Output, "\r");
}

void ReportTooLarge(const CodedGlyph& character) {
    Print("Error: Character %d is too large for the output format.\n", character.code);
}

void ReportShortage(Shortage shortage) { Print("Error: Out of memory : %d\n", shortage); }
