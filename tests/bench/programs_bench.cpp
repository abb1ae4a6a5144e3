/*
 * Times the toolkit's command-line programs against otf2bdf and ImageMagick, and against
 * themselves on smaller work. Small builders turn sizes and texts into Jobs, and Compare measures
 * two Jobs together and reports the first as a share of the second. The order in BenchPrograms
 * matters: the first measurement leaves TR360RPN.USP, from which the sheet is drawn and which
 * halvex reads.
 */
#include "fontfiles/formats/soft_font.h"
#include "platform/format.h"
#include "tests/bench/bench.h"
#include "tests/support/sandbox.h"

namespace {

const Arguments SIZES = {"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "30", "36", "48", "72"};
const std::string LINE = "Pack my box with 5 dozen", ROUND = "THE QUICK BROWN FOX JUMPS OVER A DOG";

void Compare(const std::string& work, const Job& ours, const Job& peer, double bar) {
    const std::vector<Cost> costs = MeasureJobs({ours, peer});
    Report(work, costs[0], bar, costs[1]);
}

Job Otf2bdfJob(const Arguments& options) {
    Job job;
    for (const std::string& size : SIZES) {
        // A run makes one size, so the peer's job is 16 processes, while InstallJob hands its
        // sizes to one menu call.
        job.push_back({"otf2bdf", "-r", "300", "-p", size, "-o", "out.bdf"});
        job.back().insert(job.back().end(), options.begin(), options.end());
        job.back().push_back(KV_SERIF_FONT);
    }
    return job;
}

// The glyphs of a soft font one below the other, as a PBM picture.
std::string SheetOf(const std::string& font) {
    const SoftFontFile file = ReadSoftFont(FileBytes(font));
    std::string rows;
    // Two dots wider than the cell, and the loop puts a blank row above each glyph, so that
    // neighbours do not run together at their edges.
    const int width = file.header.cellWidth + 2;
    for (const auto& character : file.chars)
        if (character)
            rows += std::string(BytesForDots(width), '\0') += AsText(WidenedRows(character->raster, width).bytes);
    // The rows are whole bytes, as P4 wants them: at a width of 50 a row takes 7 bytes, so 700
    // bytes are 100 rows.
    return Format("P4\n%d %d\n", width, rows.size() / BytesForDots(width)) + rows;
}

// ImageMagick's text at 300 dots per inch, changed by an operation and cut to one bit in the cheapest way.
Job Label(const std::string& points, const std::string& text, const Arguments& operation) {
    Arguments command = {"convert", "-density", "300", "-pointsize", points, "-font", KV_SERIF_FONT, "label:" + text};
    command.insert(command.end(), operation.begin(), operation.end());
    // +repage drops the canvas offset that an operation such as -rotate leaves behind.
    command.insert(command.end(), {"+repage", "-threshold", "50%", "-depth", "1", "peer.tif"});
    return {command};
}

Job Rotate(const std::string& points) {
    return {{"ROLVFONT", "rotate", "FREE0001", LINE, "ours.tif", "--points", points, "--angle", "30"}};
}

Job Circle(const std::string& points, const std::string& radius) {
    return {{"ROLVFONT", "circle", "FREE0001", ROUND, "ours.tif", "--points", points, "--radius", radius}};
}

Job Ring(const std::string& radius, const std::string& thickness) {
    return {{"ROLVFONT", "ring", "ours.tif", "--radius", radius, "--thickness", thickness}};
}

Job Shadow(const std::string& font) { return {{"halvex", "-s", font, "out.usp"}}; }

}  // namespace

Job InstallJob(const Arguments& sizes) {
    Arguments menu = {"OTIXMENU", "-q", "-d", "2PORT", "US", "FREE0001"};
    menu.insert(menu.end(), sizes.begin(), sizes.end());
    // The menu writes the batch file that RUNBAT then carries out, so the order is fixed.
    return {menu, {"RUNBAT", "OTIXTMP.BAT"}};
}

void BenchPrograms() {
    // Measured together, so that one timing of the installer serves both lines. Codes 32 to 126
    // are 95 characters.
    const std::vector<Cost> fonts = MeasureJobs({InstallJob(SIZES), Otf2bdfJob({}), Otf2bdfJob({"-l", "32_126"})});
    Report("16 sizes, 6 to 72 points | otf2bdf", fonts[0], 1, fonts[1]);
    Report("  | otf2bdf told to make only our 95 characters", fonts[0], 1, fonts[2]);

    PutFile("sheet.pbm", SheetOf("TR360RPN.USP"));
    Compare("halvex, 36 points | -morphology EdgeIn", {{"halvex", "TR360RPN.USP", "out.usp"}},
            {{"convert", "sheet.pbm", "-morphology", "EdgeIn", "Square:1", "peer.pbm"}}, 0.05);
    Compare("48-point line at 30 degrees | label: -rotate", Rotate("48"), Label("48", LINE, {"-rotate", "30"}), 0.05);
    Compare("36 characters round a circle | -distort Arc", Circle("36", "520"),
            Label("36", ROUND, {"-virtual-pixel", "white", "-distort", "Arc", "360"}), 0.4);

    // Here the peer is the same job on a quarter of the dots.
    constexpr double FOUR_TIMES = 4.4;
    // Twice the points are four times the dots. Time in step with the dots gives a ratio of 4, and
    // the bar leaves a tenth more.
    Compare("four times the dots: installer, 192 | 96 points", InstallJob({"192"}), InstallJob({"96"}), FOUR_TIMES);
    // Untimed; it makes the two fonts for the next line, named by ten times their points.
    RunJob(InstallJob({"49", "98"}));
    Compare("  halvex -s, 98 | 49 points", Shadow("TR980RPN.USP"), Shadow("TR490RPN.USP"), FOUR_TIMES);
    Compare("  turned line, 192 | 96 points", Rotate("192"), Rotate("96"), FOUR_TIMES);
    // The radius doubles with the points, so both circles have the same proportions.
    Compare("  circle, 144 | 72 points", Circle("144", "2080"), Circle("72", "1040"), FOUR_TIMES);
    Compare("  ring, radius 4000 | 2000", Ring("4000", "400"), Ring("2000", "200"), FOUR_TIMES);
}
