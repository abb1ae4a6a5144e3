#include "installer/menu/command_line.h"

#include <cmath>

#include "installer/menu/install_batch.h"
#include "platform/names.h"
#include "platform/program.h"
#include "platform/text.h"

namespace {

using ArgumentQueue = std::span<const std::string>;

const std::string& Take(ArgumentQueue& arguments) {
    const std::string& first = arguments.front();
    arguments = arguments.subspan(1);
    return first;
}

bool NumberFollows(ArgumentQueue arguments) { return !arguments.empty() && IsDigit(arguments.front()[0]); }

// What the value of a letter must be; empty for a letter that wants none, or is unknown.
std::string_view ValueWanted(char letter) {
    switch (letter) {
    case 'h':
    case 'v': return "a resolution of 1 to 32767 dots per inch";
    case 'o': return "an angle of -89 to 89 degrees";
    case 's': return "a screen resolution of 1 to 32767 dots per inch, such as 96,96";
    default: return "";
    }
}

[[noreturn]] void RefuseValue(std::string_view flag, char letter, std::string_view value) {
    FailInstallation(Format("Error: Flag %s wants %s, not '%s'.\n", flag, ValueWanted(letter), value), Stream::Error);
}

// The whole of the text, as a number of dots. The fonts hold a resolution in a signed word.
std::optional<int> DotsPerInch(std::string_view text) {
    constexpr int MOST_DOTS = 32767;
    const auto dots = TakeInteger(text);
    return dots && *dots >= 1 && *dots <= MOST_DOTS && text.empty() ? dots : std::nullopt;
}

// One number, which gives no screen fonts, or two.
bool ReadScreenResolution(InstallParameters& parameters, std::string_view value) {
    const size_t comma = value.find(',');
    const auto hdpi = DotsPerInch(value.substr(0, comma));
    const auto vdpi = comma != std::string_view::npos ? DotsPerInch(value.substr(comma + 1)) : std::nullopt;
    if (hdpi && vdpi) {
        parameters.screenFonts = true;
        parameters.screenResolution = {*hdpi, *vdpi};
    }
    return hdpi && (vdpi || comma == std::string_view::npos);
}

// The generator slants by less than a right angle.
bool ReadAngle(InstallParameters& parameters, std::string_view value) {
    constexpr double MOST_DEGREES = 89;
    const auto angle = TakeReal(value);
    if (!angle || !(std::abs(*angle) <= MOST_DEGREES) || !value.empty())
        return false;
    parameters.obliqueAngle = *angle;
    return true;
}

bool ReadDots(int& dots, std::string_view value) {
    const auto read = DotsPerInch(value);
    dots = read.value_or(dots);
    return read.has_value();
}

// The flag is named as it was typed.
void ApplyFlag(InstallParameters& parameters, std::string_view flag, char letter, std::string_view value) {
    bool taken = true;
    switch (letter) {
    case 'd':
    case 'k':
        if (!value.empty())
            RefuseFlagValue(flag, value);
        (letter == 'd' ? parameters.overwrite : parameters.kernFiles) = true;
        break;
    case 'h': taken = ReadDots(parameters.resolution.hdpi, value); break;
    case 'v': taken = ReadDots(parameters.resolution.vdpi, value); break;
    case 'o': taken = ReadAngle(parameters, value); break;
    case 's': taken = ReadScreenResolution(parameters, value); break;
    // The empty letter of a lone '-' is shown as nothing at all.
    default: Print("Unknown flag: '%s', ignored.\n", std::string_view(&letter, letter != '\0'));
    }
    if (!taken)
        RefuseValue(flag, letter, value);
}

// A letter that wants a value takes what is typed behind it, else the next argument when that begins with a digit, and
// without either it ends the program. Any other letter takes nothing from the next argument, which is read as usual.
void ReadFlag(InstallParameters& parameters, const std::string& flag, ArgumentQueue& rest) {
    const char letter = flag.size() > 1 ? ToLower(flag[1]) : '\0';
    const std::string_view typed = std::string_view(flag).substr(0, 2),
                           value = std::string_view(flag).substr(typed.size());
    if (!value.empty() || ValueWanted(letter).empty())
        return ApplyFlag(parameters, typed, letter, value);
    if (NumberFollows(rest))
        return ApplyFlag(parameters, typed, letter, Take(rest));
    FailInstallation(Format("Error: Flag %s wants %s.\n", typed, ValueWanted(letter)), Stream::Error);
}

int FormatNamed(std::string_view name) {
    for (int format = 0; format < std::ssize(OUTPUT_FORMATS); ++format)
        if (EqualsIgnoringCase(OUTPUT_FORMATS[format].name, name))
            return format;
    FailInstallation("\nError: Unable to determine File Format.\n");
}

// In capitals, because its first letters become part of the fonts' names.
std::string MapNamed(std::string_view given) {
    const std::string name = UppercaseString(FileNamePart(DosName(given)));
    return name.substr(0, name.find('.')) + ".QMF";
}

void ReadTypeface(InstallParameters& parameters, std::string_view catalogue, const std::string& outline,
                  ArgumentQueue& rest) {
    if (!DirectoryPart(DosName(outline)).empty())
        FailInstallation("Error: Use environment OLXDIR to set path for outline.\n", Stream::Error);
    if (rest.empty())
        return;
    Typeface typeface{TypefaceEntryFromCatalogue(catalogue, AddDefaultExtension(outline, ".OLX"))};
    while (NumberFollows(rest) && rest.front().find_first_not_of("0123456789:-") == std::string::npos)
        typeface.sizes.terms += ' ' + Take(rest);
    parameters.typefaces.push_back(typeface);
}

// The sizes end at the first argument that is not one. That argument and all after it, flags apart, are left unread.
void WarnOfIgnoredArguments(std::span<const std::string> ignored) {
    if (ignored.empty())
        return;
    std::string names;
    for (const std::string& argument : ignored)
        names += Format(" '%s'", argument);
    PrintError(
        "Warning: Ignored%s. Sizes follow the outline name and hold only digits, ':' and '-', as in 12, 12-20 or "
        "6:24.\n",
        names);
}

void ReadArguments(InstallParameters& parameters, std::string_view catalogue, ArgumentQueue rest) {
    std::vector<std::string> ignored;
    for (int position = 0; !rest.empty();) {
        const std::string& argument = Take(rest);
        if (IsOption(argument)) {
            ReadFlag(parameters, argument, rest);
        } else if (argument.starts_with('?')) {
            PrintError("Usage: OTIXMENU [-flags] format map outlinefile sizes\n");
            PrintError("       flags = [O angle] [H horz] [V vert] [D] [K] [S h,v]\n");
            ExitProgram(0);
        } else if (++position == 1) {
            parameters.format = FormatNamed(argument);
        } else if (position == 2) {
            parameters.mapName = MapNamed(argument);
        } else if (position == 3) {
            ReadTypeface(parameters, catalogue, argument, rest);
        } else {
            ignored.push_back(argument);
        }
    }
    WarnOfIgnoredArguments(ignored);
    if (parameters.typefaces.empty())
        FailInstallation("Error: Not enough arguments on command line.\n", Stream::Error);
    if (ParseSizes(parameters.typefaces.front().sizes.terms).empty())
        FailInstallation("Error: No font to make from the sizes on command line.\n", Stream::Error);
}

}  // namespace

void InstallFromCommandLine(InstallParameters& parameters, std::span<const std::string> arguments) {
    const auto catalogue = FindOutlineCatalogue();
    if (!catalogue)
        FailInstallation("\nError: Unable to find data file in path.\n");
    parameters.dataDirectory = catalogue->directory;
    ReadArguments(parameters, catalogue->text, arguments);

    const Resolution standard = OUTPUT_FORMATS[parameters.format].resolution;
    if (parameters.resolution.hdpi == DOTS_NOT_SET)
        parameters.resolution.hdpi = standard.hdpi;
    if (parameters.resolution.vdpi == DOTS_NOT_SET)
        parameters.resolution.vdpi = standard.vdpi;

    const std::string mapPath = JoinPath(parameters.dataDirectory, parameters.mapName);
    const auto map = ReadMapFile(mapPath);
    if (!map)
        FailInstallation(Format("\nError: Unable to open map file '%s'.\n", mapPath));
    if (map->numberTooLong)
        FailInstallation(Format("\nError: Map file '%s' holds a number too long to read.\n", mapPath));
    parameters.symbolSetCode = map->description.substr(0, 3);
    parameters.existingFilesDecided = true;

    WriteInstallBatch(parameters, *map);
    Print("Done.\n");
}
