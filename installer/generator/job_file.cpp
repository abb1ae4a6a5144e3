#include "installer/generator/job_file.h"

#include <map>
#include <optional>

#include "platform/format.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr std::string_view JOB_HEADING = "[job1]";
// The generator font holds the resolution and the tenths of a point in signed words.
constexpr int MAX_DPI = 32767;
// The upper limit is 32767 tenths.
constexpr double MIN_POINTS = 0.1, MAX_POINTS = 3276.7;
constexpr double MAX_OBLIQUE = 89, MAX_ROTATION = 1e9;

std::string_view Unquoted(std::string_view value) {
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    const bool quoted = value.size() >= 2 && value.starts_with('"') && value.ends_with('"');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Hands out the values of a job's keys, and remembers the first that was missing or unsound.
class JobKeys {
public:
    explicit JobKeys(std::string_view text) {
        bool headed = false;
        for (const std::string_view line : Split(text, '\n')) {
            // Once the heading is seen it stays in force to the end of the text, whatever other
            // headings follow. Keys before it are ignored, and a repeated key takes its last
            // value.
            headed |= EqualsIgnoringCase(Trimmed(line), JOB_HEADING);
            if (const size_t equals = line.find('='); headed && equals != std::string_view::npos)
                values_[LowercaseString(Trimmed(line.substr(0, equals)))] = Unquoted(Trimmed(line.substr(equals + 1)));
        }
        if (!headed)
            Fail(Format("The line %s is missing", JOB_HEADING));
    }

    const std::string& Error() const { return error_; }

    std::string Name(const std::string& key) { return DosName(Required(key)); }

    // The whole value must be a number: "12pt" leaves "pt" over and is refused. A value that is
    // not a number in the floating-point sense fails the comparisons too.
    double Number(const std::string& key, double lowest, double highest) {
        std::string_view rest = Required(key);
        const auto value = TakeReal(rest);
        if (value && rest.empty() && *value >= lowest && *value <= highest)
            return *value;
        // For a missing value Required has already recorded its own error, and this one is
        // dropped.
        Fail(Format("%s must be a number from %g to %g", key, lowest, highest));
        return 0;
    }

    // Only an absent key counts as zero; one that is present without a value is an error.
    double NumberOrZero(const std::string& key, double lowest, double highest) {
        return values_.contains(key) ? Number(key, lowest, highest) : 0;
    }

private:
    const std::string& Required(const std::string& key) {
        // Looking up a missing key adds an empty entry, so there is always a string to refer to.
        if (values_[key].empty())
            Fail(Format("%s has no value", key));
        return values_[key];
    }

    void Fail(const std::string& error) {
        // Later errors may only follow from the first, which is the one kept.
        if (error_.empty())
            error_ = error;
    }

    std::map<std::string, std::string> values_;
    std::string error_;
};

}  // namespace

ParsedJob ParseGeneratorJob(std::string_view text) {
    JobKeys keys(text);
    // The initialisers run in the order written, so with several bad keys the error names the
    // first one in this list. Fractions of a dpi are cut off: 300.9 becomes 300.
    const GeneratorJobFile job{
        .font = keys.Name("font"),
        .bitmapName = keys.Name("bmapname1"),
        .charSetName = keys.Name("csd"),
        .points = keys.Number("point1", MIN_POINTS, MAX_POINTS),
        .hdpi = static_cast<int>(keys.Number("hdpi", 1, MAX_DPI)),
        .vdpi = static_cast<int>(keys.Number("vdpi", 1, MAX_DPI)),
        .obliqueAngle = keys.NumberOrZero("obl_angle", -MAX_OBLIQUE, MAX_OBLIQUE),
        .rotationAngle = keys.NumberOrZero("rot_angle", -MAX_ROTATION, MAX_ROTATION),
        .runLength = keys.NumberOrZero("rle", 0, 1) != 0,
        .kerning = keys.NumberOrZero("kerning", 0, 1) != 0,
    };
    return {job, keys.Error()};
}

std::string GeneratorJobText(const GeneratorJobFile& job) {
    std::string text =
        Format("%s\nfont=%s\nbmapname1=%s\nrle=%d\nvdpi=%d\nhdpi=%d\ncsd=%s\npoint1=%3.1f\n", JOB_HEADING, job.font,
               job.bitmapName, job.runLength, job.vdpi, job.hdpi, job.charSetName, job.points);
    // Zero angles and absent kerning are left out, since the parser reads a missing key as zero.
    if (job.obliqueAngle != 0)
        text += Format("obl_angle=%.3f\n", job.obliqueAngle);
    if (job.rotationAngle != 0)
        text += Format("rot_angle=%.4f\n", job.rotationAngle);
    if (job.kerning)
        text += "kerning=1\n";
    return text;
}
