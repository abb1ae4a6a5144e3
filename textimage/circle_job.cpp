#include "textimage/circle_job.h"

#include <variant>

#include "platform/files.h"
#include "platform/names.h"
#include "platform/text.h"
#include "textimage/measures.h"
#include "textimage/text.h"

namespace {

using Field = std::variant<double CircleJob::*, int CircleJob::*, std::string CircleJob::*>;

// One to a line.
constexpr Field FIELDS[] = {
    &CircleJob::pointSize,
    &CircleJob::centreAngle,
    &CircleJob::referenceRadius,
    &CircleJob::radiusAdjustment,
    &CircleJob::textRadius,
    &CircleJob::directionFlag,
    &CircleJob::spare1,
    &CircleJob::spare2,
    &CircleJob::arcAngle,
    &CircleJob::obliqueAngle,
    &CircleJob::hdpi,
    &CircleJob::vdpi,
    &CircleJob::text,
    &CircleJob::textFile,
    &CircleJob::outputFile,
    &CircleJob::mapFile,
};

void ReadField(CircleJob& job, double CircleJob::*field, std::string_view line) {
    job.*field = LeadingReal(line).value_or(0);
}

void ReadField(CircleJob& job, int CircleJob::*field, std::string_view line) {
    job.*field = LeadingInteger(line).value_or(0);
}

// A text replaces the one before it; a file name, once known, stays.
void ReadField(CircleJob& job, std::string CircleJob::*field, std::string_view line) {
    if (field == &CircleJob::text && !line.empty())
        job.text = line.substr(0, LONGEST_TEXT);
    else if ((job.*field).empty())
        job.*field = DosName(line);
}

std::string FieldLine(const CircleJob& job, double CircleJob::*field) {
    return field == &CircleJob::pointSize ? Format("%.1f\n", job.*field) : Format("%.3f\n", job.*field);
}

std::string FieldLine(const CircleJob& job, int CircleJob::*field) { return Format("%d\n", job.*field); }
std::string FieldLine(const CircleJob& job, std::string CircleJob::*field) { return Format("%s\n", job.*field); }

}  // namespace

std::string CircleJobFileName(int index) {
    return index == UNNUMBERED_JOB ? "rolcxxxx.ifo" : Format("rolc%04d.ifo", index);
}

void ParseCircleJobFile(std::string_view fileText, CircleJob& job) {
    const std::vector<std::string> lines = Split(fileText, '\n');
    for (size_t at = 0; at < lines.size() && at < std::size(FIELDS); ++at)
        std::visit([&](auto field) { ReadField(job, field, lines[at]); }, FIELDS[at]);
}

void ReadCircleJob(CircleJob& job, int index) {
    const std::string name = CircleJobFileName(index);
    if (const auto fileText = ReadTextFile(name)) {
        ParseCircleJobFile(*fileText, job);
        RemoveFile(name);
    }
}

bool WriteCircleJob(const CircleJob& job, int index) {
    std::string fileText;
    for (const Field& line : FIELDS)
        fileText += std::visit([&](auto field) { return FieldLine(job, field); }, line);
    return WriteTextFile(CircleJobFileName(index), fileText);
}

double ReferenceRadius(const CircleJob& job) {
    const double adjustment = job.radiusAdjustment;
    const double scale = 1 + (adjustment >= 0 ? -adjustment : adjustment * adjustment) / 200;
    return job.textRadius / scale - (job.Reversed() ? -job.pointSize : job.pointSize / 3);
}

bool UsablePointSize(double points) { return points >= 0.1 && Workable(points); }
