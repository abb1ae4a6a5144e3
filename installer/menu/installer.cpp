#include "installer/menu/installer.h"

#include "installer/menu/command_line.h"
#include "installer/menu/interactive.h"
#include "platform/names.h"
#include "platform/search.h"
#include "platform/text.h"

namespace {

using namespace std::chrono;

// Whether a program on the PATH is of that date or later; none when it is not there.
std::optional<bool> FindProgramDated(std::string_view name, year_month_day date) {
    const auto path = FindOnPath(name);
    return path ? std::optional(FileDate(*path) >= date) : std::nullopt;
}

double LargestEmOfGenerator() {
    constexpr std::string_view GENERATOR = "RGX.EXE";
    const auto recent = FindProgramDated(GENERATOR, 1988y / January / 1);
    if (!recent)
        FailInstallation(Format("\nError: Unable to find %s in path.\n", GENERATOR), Stream::Error);
    return *recent ? 1000 : 500;
}

// The flags of both modes, which come first. False for any other argument. The value of -f and -l is the rest of the
// argument; the others take none.
bool ReadLeadingFlag(const std::string& argument, InstallParameters& parameters, MenuOptions& options) {
    if (!IsOption(argument) || argument.size() < 2)
        return false;
    const std::string value = argument.substr(2);
    switch (ToLower(argument[1])) {
    case 'f': parameters.outputDirectory = DosName(value); return true;
    case 'l': parameters.downloadSetName = DosName(value); return true;
    case 'b': options.listing = true; break;
    case 'm': options.mouse = false; break;
    case 'n': options.descriptions = false; break;
    case 'q': parameters.quietMode = true; break;
    default: return false;
    }
    if (!value.empty())
        RefuseFlagValue(argument.substr(0, 2), value);
    return true;
}

}  // namespace

int InstallerMain(const Arguments& arguments) {
    InstallParameters parameters{.outlineDirectory = DosName(Setting("OLXDIR").value_or("")),
                                 .maxEmDots = LargestEmOfGenerator()};
    MenuOptions options;
    std::span<const std::string> rest = arguments;
    while (!rest.empty() && ReadLeadingFlag(rest.front(), parameters, options))
        rest = rest.subspan(1);

    if (!FindProgramDated("TORVENIX.EXE", 1988y / October / 24).value_or(false))
        parameters.downloadSetName.clear();
    else if (parameters.downloadSetName.empty())
        parameters.downloadSetName = NAME_TO_ASK;

    if (rest.empty())
        InstallFromMenus(parameters, options);
    else
        InstallFromCommandLine(parameters, rest);
    Print("\n\n");
    return 0;
}
