// rolvcir2: measures a circular text, then either works out its missing size or radius or lays it out on the circle.

#include <algorithm>
#include <cmath>

#include "installer/generator/batch_names.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "textimage/circle_info.h"
#include "textimage/circle_job.h"
#include "textimage/command_line.h"
#include "textimage/error_log.h"
#include "textimage/glyphs.h"
#include "textimage/measures.h"
#include "textimage/programs.h"

namespace {

constexpr std::string_view PROGRAM = "rolvcir2";
constexpr double TURN = Radians(FULL_TURN);
// The job file keeps three decimals.
constexpr double SMALLEST_RADIUS = 0.001;

struct MeasuredText {
    std::string outlineName;
    std::vector<TextGlyph> glyphs;
    int advance = 0;
    int largestDimension = 0;  // of any glyph
};

struct Placement {
    Point pen;
    double rotation = 0;  // degrees, clockwise
};

bool Refuse(std::string_view message) {
    LogError(PROGRAM, message);
    return false;
}

// Of the causes, only a full disk can be told here: by the free space that is left.
std::string WriteFailure(std::string_view fileName) {
    return Format("Unable to write file: '%s'%s", fileName, FreeBytesFor(fileName) > 0 ? "." : ": the disk is full.");
}

bool CannotWrite(std::string_view fileName) {
    SpeakerBeep(500, 10);
    return Refuse(WriteFailure(fileName));
}

bool UsableRadius(double radius) { return radius >= SMALLEST_RADIUS && Workable(radius); }

MeasuredText Measure(std::string_view outlineName, std::vector<TextGlyph> glyphs) {
    MeasuredText text{std::string(outlineName), std::move(glyphs)};
    for (const auto& [code, entry, kern] : text.glyphs) {
        text.advance += entry.setWidth + kern;
        text.largestDimension = std::max({text.largestDimension, entry.width, entry.height,
                                          std::abs(entry.horizontalOffset), std::abs(entry.verticalOffset)});
    }
    return text;
}

// Has the first step start again, with a job that leaves nothing open.
bool WriteRerun(std::string_view batchName, CircleJob job, const MeasuredText& text) {
    const std::string lines = Format("%s %s\n", "rolvcir1", BatchName(text.outlineName)) +
                              Format("if NOT ERRORLEVEL 1 %s\n", GENERATOR_BATCH);
    if (!WriteTextFile(batchName, lines))
        return CannotWrite(batchName);
    job.arcAngle = 0;
    return WriteCircleJob(job, UNNUMBERED_JOB) || CannotWrite(CircleJobFileName(UNNUMBERED_JOB));
}

bool FitPointSize(CircleJob job, const MeasuredText& text) {
    job.pointSize *= job.arcAngle / Degrees(text.advance / job.textRadius);
    if (!UsablePointSize(job.pointSize))
        return Refuse("No point size makes the text span the arc.");
    LogAppend(Format("**** INFO: (%5.1f degrees) point size = %5.1f\n", job.arcAngle, job.pointSize));
    return WriteRerun(SIZE_RERUN_BATCH, job, text);
}

bool FitRadius(CircleJob job, const MeasuredText& text) {
    job.textRadius = text.advance / Radians(job.arcAngle);
    job.referenceRadius = ReferenceRadius(job);
    if (!UsableRadius(job.textRadius) || !UsableRadius(job.referenceRadius))
        return Refuse("No radius makes the text span the arc.");
    LogAppend(Format("**** INFO: (%5.1f degrees) ", job.arcAngle) +
              Format("text radius = %7.2f\n", job.referenceRadius));
    return WriteRerun(RADIUS_RERUN_BATCH, job, text);
}

bool CheckCircle(const CircleJob& job, const MeasuredText& text) {
    if (std::trunc(job.referenceRadius * TURN) < text.advance)
        LogAppend("**** WARNING(rolvcir2): Text may not fit on circle.\n");
    if (job.textRadius == 0) {
        SpeakerBeep(700, 6);
        SpeakerBeep(600, 4);
        SpeakerBeep(500, 10);
    }
    if (!UsableRadius(job.textRadius) || !UsableRadius(job.referenceRadius) || !Workable(job.centreAngle))
        return Refuse("Radius or angle out of range.");
    return UsablePointSize(job.pointSize) || Refuse("Point size out of range.");
}

// Each glyph stands upright on the circle at its own middle. The circle's centre is (radius, radius).
std::vector<Placement> PlaceOnCircle(const CircleJob& job, const MeasuredText& text) {
    const double sense = job.Reversed() ? -1 : 1, radius = job.referenceRadius;
    double angle = Radians(job.centreAngle);
    const auto move = [&](double dots) { angle = ReducedAngle(angle + sense * dots / job.textRadius, TURN); };
    move(-text.advance / 2.0);

    std::vector<Placement> placements;
    for (const TextGlyph& glyph : text.glyphs) {
        const double half = glyph.entry.setWidth / 2.0;
        move(glyph.kern + half);
        const double penAngle = angle - sense * half / radius - TURN / 4;
        const Point pen{static_cast<int>(radius + radius * std::cos(penAngle)),
                        static_cast<int>(radius + radius * std::sin(penAngle))};
        placements.push_back({pen, ReducedAngle(Degrees(angle) - (job.Reversed() ? FULL_TURN / 2 : 0))});
        move(half);
    }
    return placements;
}

bool WriteCharCsd(int code, int id, std::string_view fileName) {
    CharSetFile slots{};
    if (code < MAP_CODES)
        slots[code] = static_cast<uint16_t>(id);
    return WriteFile(fileName, CharSetBytes(slots));
}

bool WriteCharacterJob(const CircleJob& job, std::string_view outlineName, int index, double rotation) {
    std::string lines = "[job1]\n";
    lines += Format("font=%s\n", outlineName);
    lines += Format("bmapname1=%s\n", GENERATED_FONT);
    lines += "rle=1\n";
    lines += Format("vdpi=%d\n", job.vdpi);
    lines += Format("hdpi=%d\n", job.hdpi);
    lines += Format("csd=%s\n", CharacterSetName(index));
    lines += Format("point1=%5.1f\n", job.pointSize);
    lines += Format("rot_angle=%8.4f\n", rotation);
    if (job.obliqueAngle != 0)
        lines += Format("obl_angle=%.3f\n", job.obliqueAngle);
    return WriteTextFile(CharacterJobName(index), lines) || CannotWrite(CharacterJobName(index));
}

// A character that would change what an ECHO line does is shown by its number, like one that cannot be printed.
std::string ShownCharacter(int code) {
    const bool plain = code >= ' ' && code <= 127 && code != '%' && SafeInBatchLine(Format("%c", code));
    return plain ? Format("%c", code) : Format("\\%d", code);
}

std::string CharacterLines(int index, int code) {
    const std::string font = CharacterFontName(index);
    std::string lines = Format("IF EXIST %s DEL %s \n", GENERATED_FONT, GENERATED_FONT);
    lines += Format("RGX %s > NUL\n", CharacterJobName(index));
    lines += Format("IF EXIST %s DEL %s \n", font, font);
    lines += Format("ren %s %s\n", GENERATED_FONT, font);
    lines += Format("del %s\n", CharacterJobName(index));
    lines += Format("del %s\n", CharacterSetName(index));
    return lines + (code == ' ' ? "ECHO (space)\n" : Format("ECHO %s\n", ShownCharacter(code)));
}

std::string CharacterBatch(const MeasuredText& text) {
    const int count = static_cast<int>(text.glyphs.size());
    std::string batch;
    for (int index = 0; index < count; ++index)
        batch += CharacterLines(index, text.glyphs[index].code);
    batch += Format("%s %s\n", "rolvcir3", CIRCLE_INFO);
    for (int index = count - 1; index >= 0; --index)
        batch += Format("DEL %s\n", CharacterFontName(index));
    batch += Format("DEL %s\n", CIRCLE_INFO);
    for (const std::string_view rerun : {RADIUS_RERUN_BATCH, SIZE_RERUN_BATCH})
        batch += Format("IF EXIST %s DEL %s\n", rerun, rerun);
    return batch + Format("DEL %s", CHARACTER_BATCH);
}

CircleInfoFile InfoHeader(const CircleJob& job, const MeasuredText& text) {
    const int radius = static_cast<int>(job.referenceRadius);
    return {.bitSize = 2 * std::max(radius, static_cast<int>(job.textRadius)) + 4 * text.largestDimension,
            .charSize = 2 * text.largestDimension,
            .output = job.outputFile,
            .centre = {radius, radius}};
}

// The batch file comes last, so that it never runs on half a text.
bool LayOut(const CircleJob& job, const MeasuredText& text) {
    if (!CheckCircle(job, text))
        return false;
    Print("Creating files for text line: ");
    CircleInfoFile info = InfoHeader(job, text);
    const std::vector<Placement> placements = PlaceOnCircle(job, text);
    for (int index = 0; index < std::ssize(placements); ++index) {
        const auto& [code, entry, kern] = text.glyphs[index];
        if (!WriteCharCsd(code, entry.id, CharacterSetName(index)))
            return Refuse(WriteFailure(CharacterSetName(index)));
        if (!WriteCharacterJob(job, text.outlineName, index, placements[index].rotation))
            return false;
        if (entry.id != 0)  // it has no glyph, and would hide the rest of the text
            info.entries.push_back({entry.id, CharacterFontName(index), placements[index].pen});
        ConsoleProgress(Stream::Output, ShownCharacter(code));
    }
    Print("\n");
    if (!WriteTextFile(CIRCLE_INFO, CircleInfoText(info)))
        return CannotWrite(CIRCLE_INFO);
    return WriteTextFile(CHARACTER_BATCH, CharacterBatch(text)) || CannotWrite(CHARACTER_BATCH);
}

bool RunStep(const Values& values) {
    const std::string outlineName = values.Name(0), fontName = values.Name(1);
    CircleJob job;
    ReadCircleJob(job, values.list.size() > 2 ? values.Integer(2) : UNNUMBERED_JOB);
    const auto line = ReadTextLine(job.textFile);
    if (!line) {
        SpeakerBeep(300, 5);
        return false;
    }
    const auto font = BitmapFontOpen(fontName);
    if (!font)
        return Refuse(Format("Unable to open input file: '%s'.", fontName));
    if (!SafeInBatchLine(outlineName))
        return Refuse(Format("A batch file cannot hold the name '%s'.", outlineName));

    TranslationMap map;
    LoadTranslationMap(map, job.mapFile);
    const MeasuredText text = Measure(outlineName, GlyphsOfText(*font, map, *line));
    if (job.arcAngle > 0)
        return job.textRadius > 0 ? FitPointSize(job, text) : FitRadius(job, text);
    return LayOut(job, text);
}

}  // namespace

int CircleLayoutMain(const Arguments& arguments) {
    if (arguments.empty()) {
        ShowBanner(Stream::Error, Format("Rolvcir2: Circular text generator(step 2).  Version %4.2f\n", 1.004));
        return 1;
    }
    if (RunStep({arguments}))
        return 0;
    // The caller goes on to one of these whatever the status, and must not find an earlier run's.
    for (const std::string_view batch : {SIZE_RERUN_BATCH, RADIUS_RERUN_BATCH, CHARACTER_BATCH})
        RemoveFile(batch);
    return 1;
}
