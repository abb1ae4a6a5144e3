// The job file, which tells the outline generator what to make.
#pragma once

#include <string>
#include <string_view>

struct GeneratorJobFile {
    std::string font;         // the outline file
    std::string bitmapName;   // bmapname1: the generator font to write
    std::string charSetName;  // csd
    double points = 0;        // point1
    int hdpi = 0, vdpi = 0;
    double obliqueAngle = 0;   // obl_angle: degrees, leaning to the right
    double rotationAngle = 0;  // rot_angle: degrees, clockwise
    bool runLength = false;    // rle
    bool kerning = false;
};

struct ParsedJob {
    GeneratorJobFile job;
    std::string error;  // a sentence without its full stop; empty for a sound job
};

// Blanks and double quotes around a value are dropped, since the lines come through ECHO; names are put in DOS form;
// unknown keys are ignored.
ParsedJob ParseGeneratorJob(std::string_view text);
// With LF line ends, for WriteTextFile.
std::string GeneratorJobText(const GeneratorJobFile& job);
