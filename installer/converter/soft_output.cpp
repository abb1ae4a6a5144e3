// A generator font as an HP soft font.

#include <algorithm>

#include "fontfiles/formats/file_name_attributes.h"
#include "fontfiles/formats/soft_char.h"
#include "installer/converter/conversion.h"
#include "installer/converter/typeface_table.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace {

constexpr int VERSION_SERIES_II = 2;
constexpr int DEFAULT_SYMBOL_SET = 5;
constexpr int SERIF_STYLE = 9;
constexpr int SMALLEST_PITCH = 2;
constexpr size_t LONGEST_NAME = SOFT_NAME_SIZE - 1;
// At the printer's 300 dots per inch, six tenths of a point are ten quarter dots.
constexpr int QUARTERS = 10, PER_TENTHS = 6;

bool IsSeriesII(const ConverterOptions& options) { return options.version == VERSION_SERIES_II; }
bool IsLandscape(const ConverterOptions& options) { return options.outputType == OutputType::HpLandscape; }
// The remainder folds the high codes onto the low ones, so the codes just from FIRST_HIGH_CODE up
// count as well as those below SPACE_CODE.
bool IsControlCode(int code) { return code % FIRST_HIGH_CODE < SPACE_CODE; }

// Relies on RefusedOption having let through only an empty code or one or two digits and a
// capital: "8U" passes on 8 and 'U', "10U" passes on 10 and 'U', and an empty code takes the
// default.
int SymbolSetOfCode(std::string_view code) {
    switch (code.size()) {
    case 2: return SymbolSetValue(code[0] - '0', code[1]);
    case 3: return SymbolSetValue(10 * (code[0] - '0') + (code[1] - '0'), code[2]);
    default: return DEFAULT_SYMBOL_SET;
    }
}

// The file's name, with the separator before it.
std::string SoftFontName(std::string_view outputName) {
    if (const size_t separator = outputName.find_last_of(":\\"); separator != std::string_view::npos)
        outputName.remove_prefix(separator);
    // A name that is too long loses its front, so the extension at its end is kept.
    return std::string(outputName.substr(outputName.size() - std::min(outputName.size(), LONGEST_NAME)));
}

void DescribeSize(SoftFontHeader& header, int pointTenths) {
    // Whole quarter dots go here and the remainder below: 12 points, or 120 tenths, give exactly
    // 200, while 10 points give 1000 / 6 = 166 with 4 left over, which becomes 4 * 256 / 6 = 170.
    header.height = pointTenths * QUARTERS / PER_TENTHS;
    // This word carries the height's fraction, in 256ths.
    header.xHeight = pointTenths * QUARTERS % PER_TENTHS * 256 / PER_TENTHS;
    HpAttributes line;
    // The line metrics go by whole points, so 10.5 points are measured as 10.
    SetLineMetrics(line, pointTenths / 10);
    // A signed byte: beyond 208 points it would wrap, and put the underline above the text.
    header.underlineDistance = std::max<int>(line.underlineDistance, INT8_MIN);
    header.underlineHeight = line.underlineHeight;
    header.textHeight = line.textHeight;
}

// All that does not depend on the characters' shapes.
SoftFontHeader DescribeFont(const Conversion& conversion) {
    const auto& [options, font, codes] = conversion;
    // Looked up by outline id, so the code that a map gives the space does not matter. A font
    // without one starts as proportional, and its set width of 0 is raised to the smallest pitch.
    const GeneratorGlyphEntry space = BitmapGlyphEntry(font, SPACE_ID);
    const char style = options.styleLetter;
    // The font type and the spacing are first choices, which ChooseSpacingAndType may still change
    // once the characters are known.
    SoftFontHeader header{.fontType = codes.codeCount >= FIRST_HIGH_CODE ? FONT_TYPE_8_BIT : FONT_TYPE_7_BIT,
                          .orientation = IsLandscape(options) ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT,
                          .spacing = IsDefined(space) ? SPACING_FIXED : SPACING_PROPORTIONAL,
                          .symbolSet = SymbolSetOfCode(options.symbolSetCode),
                          .pitch = std::max(QUARTERS_PER_DOT * space.setWidth, SMALLEST_PITCH),
                          .style = style == 'I' || style == 'X' ? STYLE_ITALIC : STYLE_UPRIGHT,
                          .strokeWeight = style == 'B' || style == 'X' ? WEIGHT_BOLD : WEIGHT_MEDIUM,
                          .typeface = TypefaceNumber(ReadTypefaceTable(), options.typefaceCode),
                          .serifStyle = SERIF_STYLE,
                          .name = SoftFontName(options.outputName),
                          .extras = {.trailingBytes = font.name}};
    DescribeSize(header, font.metrics.pointTenths);
    return header;
}

// The blank dots that a Series II needs at the end of each raster row.
int RowPadding(const ConverterOptions& options, const GeneratorGlyphEntry& glyph) {
    // Landscape rows run along the glyph's height, so that is the length to be padded.
    const int rowLength = IsLandscape(options) ? glyph.height : glyph.width;
    return IsSeriesII(options) ? SeriesIIWidth(rowLength) - rowLength : 0;
}

// Takes the extremes over all characters, with rows counted upwards from the baseline. A highest
// row of 20 and a lowest of -6 give a baseline of 21, a descent of 6 and a cell height of 28.
void MeasureCell(SoftFontHeader& header, const Conversion& conversion, std::span<const CodedGlyph> characters) {
    int descent = 0, lowercaseWidths = 0, lowercaseCount = 0;
    for (const auto& [code, glyph] : characters) {
        const int width = glyph.width + RowPadding(conversion.options, glyph);
        header.baseline = std::max(header.baseline, GlyphTop(conversion.font, glyph) + 1);
        descent = std::max(descent, -GlyphBottom(conversion.font, glyph));
        // A negative offset counts as 0, so that it does not make the cell narrower than the
        // glyph's own dots.
        header.cellWidth = std::max(header.cellWidth, std::max(glyph.horizontalOffset, 0) + width);
        // Goes by the code and not the outline id, so a map decides which glyphs count as
        // lowercase.
        if (IsLower(code)) {
            lowercaseWidths += width;
            ++lowercaseCount;
        }
    }
    header.cellHeight = header.baseline + descent + 1;
    // The average is rounded down; without lowercase letters the cell width stands in, which also
    // avoids dividing by zero.
    header.textWidth = lowercaseCount > 0 ? lowercaseWidths / lowercaseCount : header.cellWidth;
}

// Corrects what DescribeFont chose from the space alone. Spacing only ever moves from fixed to
// proportional here, never back.
void ChooseSpacingAndType(SoftFontHeader& header, bool seriesII, std::span<const CodedGlyph> characters) {
    bool negativeMargin = false;
    int previousSetWidth = 0;
    for (const auto& [code, glyph] : characters) {
        // Comparing neighbours is enough to find a differing width: 30, 30, 32 turns proportional
        // at the third. A previous width of 0 marks the start, where there is nothing to compare
        // with.
        if (previousSetWidth != 0 && previousSetWidth != glyph.setWidth)
            header.spacing = SPACING_PROPORTIONAL;
        previousSetWidth = glyph.setWidth;
        negativeMargin |= glyph.horizontalOffset < 0;
        if (seriesII && IsControlCode(code))
            header.fontType = FONT_TYPE_ALL_CODES;
    }
    // Has to wait for the end of the loop: a later width may already have made the font
    // proportional, and then there is nothing to change or warn of.
    if (negativeMargin && !seriesII && header.spacing == SPACING_FIXED) {
        header.spacing = SPACING_PROPORTIONAL;
        Print(
            "Warning: Negative left margin found in fixed width font.\n"
            " Output font will be set to proportional spacing.\n");
    }
}

SoftChar SoftCharOfGlyph(const Conversion& conversion, const GeneratorGlyphEntry& glyph, int orientation) {
    // A glyph with a set width but no dots still counts as defined and reaches this point; it
    // moves the pen without a raster.
    if (glyph.width == 0 || glyph.height == 0)
        return BlankSoftChar(glyph.setWidth, orientation);
    // A landscape character lies one dot higher and further left than the editor would put it.
    const int shift = orientation == ORIENTATION_LANDSCAPE ? 1 : 0;
    const PlacedChar placed{.dots = GlyphRows(conversion.font, glyph),
                            .left = glyph.horizontalOffset - shift,
                            .top = GlyphTop(conversion.font, glyph) + shift,
                            .advance = glyph.setWidth};
    return MakeSoftChar(placed, orientation, IsSeriesII(conversion.options) ? WidthRule::SeriesII : WidthRule::None);
}

}  // namespace

// The header goes out before the characters yet depends on all of them, so the whole list is
// measured first and then walked again to write the rasters.
bool WriteSoftOutput(const Conversion& conversion, File& output) {
    if (!MemoryGranted(sizeof(SoftFontHeader))) {
        ReportShortage(Shortage::SoftFontHeader);
        return false;
    }
    // The printer makes its spaces from the pitch.
    std::vector<CodedGlyph> characters = WantedGlyphs(conversion);
    // The space is told by its id, whatever its code. It has to go before measuring, or its widths
    // would enter the cell size and the comparison of set widths.
    std::erase_if(characters, [](const CodedGlyph& c) { return c.glyph.id == SPACE_ID || !IsDefined(c.glyph); });

    // These three steps build on each other: the first fills the header, the second adds the
    // cell's measures, and the third may overrule the spacing and font type, so the header is
    // written only after it.
    SoftFontHeader header = DescribeFont(conversion);
    MeasureCell(header, conversion, characters);
    ChooseSpacingAndType(header, IsSeriesII(conversion.options), characters);
    Bytes bytes;
    WriteSoftHeader(bytes, header);
    output.Write(bytes);

    for (const CodedGlyph& character : characters) {
        ReportCharacter(conversion.options, character);
        const SoftChar soft = SoftCharOfGlyph(conversion, character.glyph, header.orientation);
        // By now the header and the earlier characters have been handed to the output. Returning
        // false makes WriteFont leave without committing the file.
        if (!FitsSoftDescriptor(soft)) {
            ReportTooLarge(character);
            return false;
        }
        // The buffer is reused, so without this each write would repeat the bytes of the one
        // before.
        bytes.clear();
        WriteSoftChar(bytes, character.code, soft);
        output.Write(bytes);
    }
    if (conversion.options.installerMode)
        Print("     \r");
    return true;
}
