// The parameters of one circular text, and the files through which the three circle steps hand their work on.
#pragma once

#include <string>
#include <string_view>

#include "platform/format.h"

// Angles are degrees and radii dots.
struct CircleJob {
    double pointSize = -1;        // 0 or less: to be estimated from the arc
    double centreAngle = -1;      // of the text's middle, clockwise from 12 o'clock
    double referenceRadius = -1;  // of the baseline; 0 or less: to be computed from the arc
    int radiusAdjustment = 32000;
    double textRadius = -1;  // at which the text's advance is measured
    int directionFlag = 2;
    int spare1 = 0, spare2 = 0;
    double arcAngle = -1;  // that the text must span
    double obliqueAngle = 0;
    int hdpi = 300, vdpi = 300;
    std::string text;  // or "@" and a file name
    std::string textFile, outputFile, mapFile;

    // Reversed text runs anticlockwise, its top towards the centre.
    bool Reversed() const { return (directionFlag & 0xFF) != 0; }
};

// The index of the job whose file has no number.
constexpr int UNNUMBERED_JOB = -1;

std::string CircleJobFileName(int index);
// The fields for which the file has no line stay as they are.
void ParseCircleJobFile(std::string_view fileText, CircleJob& job);
// Reads the job's file, if there is one, and deletes it.
void ReadCircleJob(CircleJob& job, int index);
[[nodiscard]] bool WriteCircleJob(const CircleJob& job, int index);

// The baseline's radius that goes with the job's text radius.
double ReferenceRadius(const CircleJob& job);
// The generator's sizes are in tenths of a point.
bool UsablePointSize(double points);

// The work files, all in the current folder.
constexpr std::string_view TEXT_FILE = "rolcxxxx.str";
constexpr std::string_view TEXT_CHAR_SET = "rolcxxxx.csd";
constexpr std::string_view TEXT_JOB = "rolctmp.job";
constexpr std::string_view GENERATOR_BATCH = "rolcxxxx.bat";
constexpr std::string_view GENERATED_FONT = "rolvrgx.bmp";
constexpr std::string_view SIZE_RERUN_BATCH = "rolcpts.bat";
constexpr std::string_view RADIUS_RERUN_BATCH = "rolcrad.bat";
constexpr std::string_view CHARACTER_BATCH = "rolctmp.bat";
constexpr std::string_view CIRCLE_INFO = "rolcinfo.ifo";

inline std::string CharacterJobName(int index) { return Format("rolc%04d.jab", index); }
inline std::string CharacterSetName(int index) { return Format("rolc%04d.chr", index); }
inline std::string CharacterFontName(int index) { return Format("BITM%04d.BMP", index); }
