// rolvcir1: prepares the generator's run for the whole of a circular text, which the next step measures.

#include <cmath>

#include "installer/generator/batch_names.h"
#include "platform/names.h"
#include "textimage/circle_job.h"
#include "textimage/command_line.h"
#include "textimage/error_log.h"
#include "textimage/measures.h"
#include "textimage/programs.h"
#include "textimage/width_table.h"

namespace {

constexpr std::string_view PROGRAM = "rolvcir1";

enum Status { DONE = 0, FAILED = 1, FILE_NOT_OPENED = -1, TEXT_NOT_FOUND = -2 };

Status Refuse(std::string_view message) {
    LogError(PROGRAM, message);
    return FAILED;
}

// 0 when the job gives no arc to fill.
double EstimatedPointSize(const CircleJob& job, int textWidth) {
    if (job.arcAngle <= 0)
        return 0;
    const double length = Radians(job.arcAngle) * job.textRadius;
    return (textWidth != 0 ? length / textWidth : length) * WIDTH_TABLE_POINTS;
}

std::string JobLines(const CircleJob& job, std::string_view fontName) {
    std::string lines = Format("echo [job1] > %s\n", TEXT_JOB);
    lines += Format("echo bmapname1=%s >> %s\n", GENERATED_FONT, TEXT_JOB);
    lines += Format("echo rle=1 >> %s\n", TEXT_JOB);
    lines += Format("echo kerning=1 >> %s\n", TEXT_JOB);
    lines += Format("echo font=%s >> %s\n", BatchName(fontName), TEXT_JOB);
    lines += Format("echo vdpi=%d >> %s\n", job.vdpi, TEXT_JOB);
    lines += Format("echo hdpi=%d >> %s\n", job.hdpi, TEXT_JOB);
    lines += Format("echo csd=%s >> %s\n", TEXT_CHAR_SET, TEXT_JOB);
    lines += Format("echo point1=%.1f >> %s\n", job.pointSize, TEXT_JOB);
    if (job.obliqueAngle != 0)
        lines += Format("echo obl_angle=%.3f >> %s\n", job.obliqueAngle, TEXT_JOB);
    return lines;
}

// It ends by handing over to the batch file that the next step will have written.
std::string GeneratorBatch(const CircleJob& job, std::string_view fontName, std::string_view nextBatch) {
    std::string batch = "ECHO OFF \n" + JobLines(job, fontName);
    batch += Format("IF EXIST %s DEL %s \n", GENERATED_FONT, GENERATED_FONT);
    batch += Format("RGX %s\n", TEXT_JOB);
    batch += Format("DEL %s\n", TEXT_JOB);
    batch += Format("DEL %s\n", TEXT_CHAR_SET);
    batch += Format("%s %s %s %d\n", "rolvcir2", BatchName(fontName), GENERATED_FONT, UNNUMBERED_JOB);
    if (nextBatch != CHARACTER_BATCH)
        batch += Format("DEL %s\n", GENERATED_FONT);
    return batch + Format("%s\n", nextBatch);
}

// Fills in what the job leaves open, and gives the batch file that will follow the generator's.
std::string_view CompleteJob(CircleJob& job, int textWidth) {
    std::string_view nextBatch = CHARACTER_BATCH;
    if (job.pointSize <= 0) {
        job.pointSize = EstimatedPointSize(job, textWidth);
        nextBatch = SIZE_RERUN_BATCH;
    }
    if (job.referenceRadius <= 0) {
        job.textRadius = job.referenceRadius = 0;
        nextBatch = RADIUS_RERUN_BATCH;
    }
    job.pointSize = std::trunc(job.pointSize * 10) / 10;
    job.textFile = TEXT_FILE;
    return nextBatch;
}

Status PrepareCircleJob(std::string_view fontName, CircleJob job, const WidthTable& widths) {
    if (!FileExists(fontName)) {
        PrintError("ERROR: Unable to open OLX file.\n");
        return FILE_NOT_OPENED;
    }
    if (!SafeInBatchLine(fontName))
        return Refuse(Format("A batch file cannot hold the name '%s'.", fontName));
    const auto text = ResolveText(job.text);
    if (!text)
        return TEXT_NOT_FOUND;

    TranslationMap map;
    LoadTranslationMap(map, job.mapFile);
    const std::string_view nextBatch = CompleteJob(job, TextWidth(widths, map, *text));
    if (!UsablePointSize(job.pointSize))
        return Refuse("Point size out of range.");

    if (!WriteFile(TEXT_CHAR_SET, CharSetBytes(CharSetOfText(map, *text)))) {
        Print("Unable to open CSD file.\n");
        Refuse(WriteFailure(TEXT_CHAR_SET));
        return FILE_NOT_OPENED;
    }
    if (!WriteTextFile(GENERATOR_BATCH, GeneratorBatch(job, fontName, nextBatch))) {
        Refuse(WriteFailure(GENERATOR_BATCH));
        return FILE_NOT_OPENED;
    }
    if (!WriteCircleJob(job, UNNUMBERED_JOB))
        return Refuse(WriteFailure(CircleJobFileName(UNNUMBERED_JOB)));
    return WriteTextFile(TEXT_FILE, *text) ? DONE : Refuse(WriteFailure(TEXT_FILE));
}

}  // namespace

int CirclePreparationMain(const Arguments& arguments) {
    if (arguments.empty()) {
        ShowBanner(Stream::Output, Format("Rolvcir1: Circular text generator(step 1).  Version %4.2f\n", 1.002));
        return FAILED;
    }
    CircleJob job;
    ReadCircleJob(job, UNNUMBERED_JOB);
    const auto widths = BuildWidthTable();
    if (!widths)
        return Refuse("Memory allocation.");
    return PrepareCircleJob(AddDefaultExtension(DosName(arguments[0]), ".olx"), job, *widths);
}
