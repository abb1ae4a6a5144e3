// rolvrot: sets the glyphs of a font that was generated at the text's angle along a straight baseline.

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "textimage/command_line.h"
#include "textimage/error_log.h"
#include "textimage/glyphs.h"
#include "textimage/measures.h"
#include "textimage/programs.h"

namespace {

constexpr std::string_view PROGRAM = "rolvrot";
constexpr std::string_view NO_MAP = "$";
// A reference offset from this one up stands for the middle of the text.
constexpr int CENTRE_OFFSET = 32000;
constexpr int SPARE_MARGIN = 10;
constexpr int STANDARD_DPI = 300;
// About the height of a capital, at the standard resolution.
constexpr double DOTS_PER_POINT = 2.9;

enum Position { FONT, ANGLE, TEXT, OUTPUT, MAP, REFERENCE_X, REFERENCE_Y, SPACING };

struct PlacedGlyph : TextGlyph {
    Pen pen;
};

struct Line {
    double degrees = 0;  // clockwise, below a full turn
    std::vector<PlacedGlyph> glyphs;
    int width = 0;    // without kerning
    int advance = 0;  // with it
};

// None when the pen runs out of all bounds.
std::optional<Line> LayOutLine(const std::vector<TextGlyph>& glyphs, double degrees, double spacing) {
    const double cosine = std::cos(Radians(degrees)), sine = std::sin(Radians(degrees));
    Line line{degrees};
    Pen pen;
    const auto move = [&](double distance) { pen = {pen.x + distance * cosine, pen.y + distance * sine}; };
    for (const TextGlyph& glyph : glyphs) {
        const double setWidth = glyph.entry.setWidth + spacing;
        if (!Workable(line.width + setWidth) || !Workable(line.advance + setWidth + glyph.kern))
            return std::nullopt;
        move(glyph.kern);
        line.glyphs.push_back({glyph, pen});
        move(setWidth);
        line.width += static_cast<int>(setWidth);
        line.advance += static_cast<int>(setWidth) + glyph.kern;
    }
    return line;
}

int Margin(const GeneratorFont& font, const Line& line) {
    int largest = 0;
    for (const PlacedGlyph& glyph : line.glyphs) {
        const GeneratorGlyphEntry& entry = glyph.entry;
        largest = std::max(
            {largest, std::abs(GlyphTop(font, entry)), entry.height, entry.width, std::abs(entry.horizontalOffset)});
    }
    return largest + SPARE_MARGIN;
}

// The quadrant into which the line runs, with a margin all round.
PageBox CanvasBox(const GeneratorFont& font, const Line& line) {
    const int margin = Margin(font, line);
    const int across = static_cast<int>(line.width * std::abs(std::cos(Radians(line.degrees))) + margin);
    const int down = static_cast<int>(line.width * std::abs(std::sin(Radians(line.degrees))) + margin);
    const bool leftwards = line.degrees > 90 && line.degrees <= 270, upwards = line.degrees > 180;
    PageBox box{leftwards ? -across : -margin, upwards ? -down : -margin, leftwards ? margin : across,
                upwards ? margin : down};
    // Kerning and tight spacing can carry a glyph beyond that estimate.
    for (const PlacedGlyph& glyph : line.glyphs)
        box = BoxHolding(box, GlyphBounds(font, glyph.entry, glyph.pen));
    return box;
}

ReferencePoint ReferenceOf(const Values& values, const GeneratorMetrics& metrics, const Line& line) {
    const int height = static_cast<int>(metrics.pointTenths * DOTS_PER_POINT / 10) * metrics.resolution / STANDARD_DPI;
    const auto offset = [&](Position position, int extent) -> double {
        const int given = values.Integer(position);
        return given >= CENTRE_OFFSET ? -(extent / 2) : given;
    };
    return {Radians(line.degrees), offset(REFERENCE_X, line.advance), offset(REFERENCE_Y, height)};
}

void DrawLine(Canvas& canvas, const GeneratorFont& font, const Line& line) {
    Print("Combining characters: ");
    for (const PlacedGlyph& glyph : line.glyphs) {
        ConsoleProgress(Stream::Output, Format("%c", glyph.code));
        DrawGlyph(canvas, font, glyph.entry, glyph.pen);
    }
    Print("\n");
}

// None after a report.
std::optional<Line> LineOf(const Values& values, const GeneratorFont& font, std::string_view text) {
    if (!std::isfinite(values.Real(ANGLE))) {
        LogError(PROGRAM, "Angle out of range.");
        return std::nullopt;
    }
    TranslationMap map;
    if (values.Text(MAP) != NO_MAP)
        LoadTranslationMap(map, values.Name(MAP));
    const double spacing = std::trunc(static_cast<double>(font.metrics.referenceWidth) * values.Integer(SPACING) / 100);
    auto line = LayOutLine(GlyphsOfText(font, map, text), ReducedAngle(values.Real(ANGLE)), spacing);
    if (!line)
        ReportImageTooLarge(PROGRAM);
    return line;
}

}  // namespace

int RotatedTextMain(const Arguments& arguments) {
    if (arguments.empty()) {
        ShowBanner(Stream::Output, Format("Rolvrot: Rotated text generator.  Version %4.2f\n", 1.012));
        SpeakerBeep(500, 4);
        return 1;
    }
    const auto [values, stripRows] = ParseImageCommandLine(arguments);
    const auto text = ResolveText(values.Text(TEXT));
    if (!text)
        return 1;
    File output = OpenOutputOrExit(PROGRAM, values.Name(OUTPUT));
    const auto font = BitmapFontOpen(values.Name(FONT));
    if (!font) {
        LogError(PROGRAM, Format(" Unable to open input file: '%s'.", values.Name(FONT)));
        return 1;
    }

    const auto line = LineOf(values, *font, *text);
    auto canvas = line ? CanvasAllocate(PROGRAM, CanvasBox(*font, *line), stripRows) : std::nullopt;
    if (!canvas)
        return 1;
    DrawLine(*canvas, *font, *line);
    return CanvasWriteTiff(*canvas, output, ReferenceOf(values, font->metrics, *line)) ? 0 : 1;
}
