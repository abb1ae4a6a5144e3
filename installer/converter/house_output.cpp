// A generator font as a house font.

#include <algorithm>

#include "fontfiles/formats/house_font.h"
#include "installer/converter/conversion.h"
#include "platform/console.h"
#include "platform/memory.h"

namespace {

// A line of text is taken to reach from the top of the one to the bottom of the other.
constexpr int TALL_LETTER = 'A', DEEP_LETTER = 'p';
constexpr int MAX_BLANK_DOTS = 0xFF;
// The print head of version 3 covers three bands at a time; this many bands added, band code 0 starts a sweep.
constexpr int SWEEP_BANDS = 3, SWEEP_PHASE = 172;

BandExtents GlyphBands(const GeneratorFont& font, const GeneratorGlyphEntry& glyph, BandLayout layout) {
    return {.highest = layout.BandOf(GlyphTop(font, glyph)), .lowest = layout.BandOf(GlyphBottom(font, glyph))};
}

// The rows of a glyph's top band above it, and those of its lowest band below it.
int RowsAbove(const GeneratorFont& font, const GeneratorGlyphEntry& glyph, BandLayout layout) {
    return layout.TopRow(GlyphBands(font, glyph, layout).highest) - GlyphTop(font, glyph);
}

int RowsBelow(const GeneratorFont& font, const GeneratorGlyphEntry& glyph, BandLayout layout) {
    return GlyphBottom(font, glyph) - layout.BottomRow(GlyphBands(font, glyph, layout).lowest);
}

// Enters the characters, and the bands over which they range, in the slot.
bool FillTable(FontSlot& slot, const GeneratorFont& font, std::span<const CodedGlyph> characters, BandLayout layout) {
    slot.highestBand = -BAND_BIAS;
    slot.lowestBand = BAND_BIAS;
    for (const CodedGlyph& character : characters) {
        const GeneratorGlyphEntry& glyph = character.glyph;
        if (!IsDefined(glyph) && glyph.id != SPACE_ID)
            continue;
        const BandExtents bands = GlyphBands(font, glyph, layout);
        const auto entry = MakeCharEntry(glyph.setWidth, glyph.horizontalOffset, glyph.width, bands);
        if (!entry) {
            ReportTooLarge(character);
            return false;
        }
        slot.table[character.code] = *entry;
        slot.highestBand = std::max(slot.highestBand, bands.highest);
        slot.lowestBand = std::min(slot.lowestBand, bands.lowest);
    }
    return true;
}

void MeasureBlankDots(FontSlot& slot, const GeneratorFont& font, BandLayout layout) {
    // An empty entry has no bands to measure from, so the glyph's own stand in.
    const auto bandsAt = [&](const GeneratorGlyphEntry& glyph) {
        const CharEntry& entry = slot.table[glyph.id];
        return entry.Defined() ? BandExtents{entry.HighestBand(), entry.LowestBand()} : GlyphBands(font, glyph, layout);
    };
    if (const auto tall = BitmapGlyphEntry(font, TALL_LETTER); IsDefined(tall))
        slot.blankTop = std::max(slot.highestBand - bandsAt(tall).highest, 0) * BAND_ROWS +
                        RowsAbove(font, tall, layout) / layout.passes;
    if (const auto deep = BitmapGlyphEntry(font, DEEP_LETTER); IsDefined(deep))
        slot.blankBottom = std::max(bandsAt(deep).lowest - slot.lowestBand, 0) * BAND_ROWS +
                           RowsBelow(font, deep, layout) / layout.passes;
}

// Counts the blank dots to the edges of whole sweeps, in paper-feed steps of two to three dots.
void FitBlankDotsToSweeps(FontSlot& slot) {
    const auto placeInSweep = [](int band) { return (band + BAND_BIAS + SWEEP_PHASE) % SWEEP_BANDS; };
    const auto steps = [](int dots) { return (2 * dots + 1) / 3; };
    slot.blankTop = steps(slot.blankTop + (SWEEP_BANDS - 1 - placeInSweep(slot.highestBand)) * BAND_ROWS);
    slot.blankBottom = steps(slot.blankBottom + placeInSweep(slot.lowestBand) * BAND_ROWS);
}

Bytes HeaderBytes(const Conversion& conversion, FontSlot& slot, BandLayout layout) {
    MeasureBlankDots(slot, conversion.font, layout);
    if (conversion.options.version == HOUSE_VERSION_TOSHIBA)
        FitBlankDotsToSweeps(slot);
    const HouseHeader header{.version = conversion.options.version,
                             .commentary = conversion.font.name,
                             .fontByte = 0,
                             .passes = layout.passes,
                             .blankTop = std::min(slot.blankTop, MAX_BLANK_DOTS),
                             .blankBottom = std::min(slot.blankBottom, MAX_BLANK_DOTS)};
    Bytes bytes;
    WriteHouseHeader(bytes, header, slot.table);
    return bytes;
}

void WriteBands(const Conversion& conversion, const CodedGlyph& character, int bands, BandLayout layout, File& output) {
    ReportCharacter(conversion.options, character);
    const int rowsAbove = RowsAbove(conversion.font, character.glyph, layout);
    if (conversion.options.metricsListing)
        for (int band = bands - 1; band >= 0; --band)
            ConsoleProgress(Stream::Output, Format("%4d\b\b\b\b", band * layout.Height() - rowsAbove));
    output.Write(RowsToBands(GlyphRows(conversion.font, character.glyph), rowsAbove, bands, layout.passes));
}

}  // namespace

bool WriteHouseOutput(const Conversion& conversion, File& output) {
    if (!MemoryGranted(sizeof(CharTable))) {
        ReportShortage(Shortage::CharacterTable);
        return false;
    }
    FontSet set;
    if (!AllocFontSetArrays(set, 1, 1)) {
        ConsoleWrite(Stream::Error, NO_ROOM_FOR_FONT_SET);
        return false;
    }
    FontSlot& slot = set.Current();
    const BandLayout layout = HouseBandLayout(conversion.options.version);
    const std::vector<CodedGlyph> characters = WantedGlyphs(conversion);
    if (!FillTable(slot, conversion.font, characters, layout))
        return false;

    output.Write(HeaderBytes(conversion, slot, layout));
    for (const CodedGlyph& character : characters)
        if (IsDefined(character.glyph))
            WriteBands(conversion, character, slot.table[character.code].bands, layout, output);
    ConsoleWrite(Stream::Output, conversion.options.installerMode ? "      \r" : "\n");
    return true;
}
