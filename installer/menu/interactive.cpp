/*
 * Carries out the installation that is steered by menus, filling one InstallParameters step by
 * step until the batch file can be written. The programs on the PATH and the typefaces are looked
 * up before the text screen opens, because a missing catalogue ends the program with a printed
 * message. The screen lasts only as long as RunMenus, so the closing questions and the reading of
 * the chosen map come after its guards have ended.
 */
#include "installer/menu/interactive.h"

#include <algorithm>

#include "installer/generator/outline_file.h"
#include "installer/menu/dialogs.h"
#include "installer/menu/install_batch.h"
#include "installer/menu/parameter_menus.h"
#include "installer/menu/questions.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/names.h"
#include "platform/program.h"
#include "platform/search.h"

namespace {

constexpr Installer INSTALLERS[] = {{"ZEL", "Windows"}, {"MOK", "Ventura Publisher"}, {"TRUD", "WordPerfect"}};

std::vector<Installer> FindInstallers() {
    std::vector<Installer> found;
    for (const Installer& installer : INSTALLERS)
        if (FindOnPath(Format("%s.EXE", installer.program)))
            found.push_back(installer);
    return found;
}

// A missing catalogue ends the program. One without entries does not: it leaves `typefaces` empty,
// and RunMenus then offers a dummy face.
void FindTypefaces(InstallParameters& parameters, bool listing) {
    const auto catalogue = FindOutlineCatalogue();
    if (!catalogue) {
        Print("\nError: Unable to find data file in path.\n");
        ExitProgram(1);
    }
    parameters.dataDirectory = catalogue->directory;
    for (const TypefaceEntry& entry : ReadOutlineCatalogue(catalogue->text, parameters.Outlines(), listing))
        parameters.typefaces.push_back({entry});
}

void ReadTypefaceDescriptions(InstallParameters& parameters, bool listing) {
    const ListWindow progress{{20, 59, 10, 14},
                              {"", " Reading font information from files.", "              0% Completed.          "}};
    // Row 13 is the third inner row of the frame that starts at row 10, where the line with the
    // percentage stands.
    constexpr Point PERCENTAGE{33, 13};
    const auto box = ShowBox(progress.frame, Attributes().menuAttr);
    DrawListLines(progress, Attributes().menuAttr);
    for (size_t done = 0; Typeface & typeface : parameters.typefaces) {
        // Counts the descriptions already read: four typefaces show 0, 25, 50 and 75%. The
        // division is reached only with at least one typeface.
        PutText(PERCENTAGE, Format("%3d%%", done++ * 100 / parameters.typefaces.size()), Attributes().menuAttr);
        ShowProgress();
        typeface.description = ReadOutlineDescription(JoinPath(parameters.Outlines(), typeface.entry.fileName));
        if (listing)
            Print("%s\n", typeface.description);
    }
}

// False for Esc.
bool OfferDummyFace(InstallParameters& parameters) {
    // Added before the question, so the list has an item even after Esc, which merely makes the
    // cycle begin with the question about leaving.
    parameters.typefaces.push_back({.entry = {"XXXX0000.OLX", "XX X Dummy Face"},
                                    .description = "Inoperative typeface for demonstration purposes only"});
    SpeakerBeep(500, 3);
    SpeakerBeep(300, 2);
    ShowPrompt(Prompt::NoOutlines);
    return WaitKeyOrButton() != KEY_ESC;
}

void RunMenus(InstallParameters& parameters, MenuOptions options) {
    const auto screen = OpenTextScreen();
    // Declared after the screen, so the mouse is given up first when the function ends.
    const auto mouse = options.mouse ? MouseInit() : ScopeGuard(nullptr);
    if (!std::ranges::all_of(parameters.typefaces, &TypefaceEntry::catalogued, &Typeface::entry))
        UncataloguedWarning();
    DrawTitle();
    bool exitRequest = false;
    if (parameters.typefaces.empty())
        exitRequest = !OfferDummyFace(parameters);
    else if (options.descriptions)
        ReadTypefaceDescriptions(parameters, options.listing);
    RunParameterCycle(parameters, exitRequest);
}

// Every check comes before anything is written. Without a map the converter would be given none to read.
MapFile ReadChosenMap(const InstallParameters& parameters) {
    const std::string path = JoinPath(parameters.dataDirectory, parameters.mapName);
    const auto map = parameters.mapName != NO_MAP_NAME ? ReadMapFile(path) : std::nullopt;
    // NO_MAP_NAME, the item shown when no maps were found, is refused here in the same way as a
    // file that gives no map.
    if (!map)
        FailInstallation("\nError: Unable to open input map file.\n");
    if (map->numberTooLong)
        FailInstallation(Format("\nError: Map file '%s' holds a number too long to read.\n", path));
    // Exactly MAP_CODES pairs still pass.
    if (map->pairs.size() > MAP_CODES)
        FailInstallation(Format("\nError: Maximum character count exceeded in '%s'.\n", path));
    return *map;
}

}  // namespace

void InstallFromMenus(InstallParameters& parameters, MenuOptions options) {
    parameters.installers = FindInstallers();
    FindTypefaces(parameters, options.listing);
    RunMenus(parameters, options);
    AskAboutInstallation(parameters);
    // The map is read as an argument, so one that is refused ends the program before
    // WriteInstallBatch starts.
    WriteInstallBatch(parameters, ReadChosenMap(parameters));
}
