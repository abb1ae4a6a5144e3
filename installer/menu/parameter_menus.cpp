/*
 * Leads through the six choices that make up an installation, round after round, until the user
 * agrees to create the fonts or leaves the program. One Menus object serves all rounds, so the
 * lists are built once and the last choices are highlighted again. Each step redraws the
 * parameters with its own field lit, asks, and writes its answer straight into the caller's
 * InstallParameters; a later Esc undoes none of it. The first step that gives false ends the
 * round, and the next one opens with the question about leaving.
 */
#include "installer/menu/parameter_menus.h"

#include <algorithm>
#include <tuple>

#include "installer/generator/map_file.h"
#include "installer/menu/dialogs.h"
#include "installer/menu/size_editor.h"
#include "platform/clock.h"
#include "platform/names.h"
#include "platform/program.h"
#include "platform/search.h"
#include "platform/text.h"

namespace {

constexpr struct {
    std::string_view menuLine;
    Resolution resolution;
} SCREEN_FORMATS[] = {
    {"NONE        Don't generate screen fonts"},
    {"Herc,EGA    91x72   Ventura", {91, 72}},
    {"VGA         91x91   Ventura", {91, 91}},
    {"CGA         91x48   Ventura", {91, 48}},
    {"Genius      85x85   Ventura", {85, 85}},
    {"Herc,EGA    96x72   Windows", {96, 72}},
    {"VGA         96x96   Windows", {96, 96}},
    {"CGA         96x48   Windows", {96, 48}},
    {"CUSTOM     Choose the resolution for your display"},
};
// These two entries are known by their position, first and last, so further formats belong between
// them.
constexpr int NO_SCREEN_FONTS = 0, CUSTOM_SCREEN_FONTS = std::size(SCREEN_FORMATS) - 1;

constexpr int COUNT_OF_UNREADABLE_MAP = 100;

// Refers to the caller's parameters, which must outlive it. The free disk space is read once, when
// the object is built.
struct Menus {
    InstallParameters& parameters;
    TypefacePane pane;
    int64_t freeDiskBytes;
    ListWindow formats, screenFormats;
    // Item i of one list belongs to item i of the other. Both frames span rows 6 to 18, because
    // RunListMenu scrolls them together.
    ListWindow maps{{66, 75, 6, 18}}, mapDescriptions{{5, 65, 6, 18}};
    bool hasMaps = false;
    int mapChoice = 0, screenChoice = NO_SCREEN_FONTS;
};

bool CompareMapNames(const std::string& a, const std::string& b) {
    // False sorts before true: US.QMF gives (false, true) and comes first, KV.QMF gives (true,
    // false) and comes second, and the others follow by name. The comparison needs names in
    // capitals.
    const auto rank = [](const std::string& name) { return std::tuple(name != "US.QMF", name != "KV.QMF", name); };
    return rank(a) < rank(b);
}

std::optional<MapFile> ReadMap(const InstallParameters& parameters, const std::string& name) {
    return ReadMapFile(JoinPath(parameters.dataDirectory, name));
}

// A menu just large enough for the lines of a table.
ListWindow MenuOf(const auto& table) {
    ListWindow menu;
    int longest = 0;
    for (const auto& entry : table) {
        menu.items.emplace_back(entry.menuLine);
        longest = std::max(longest, static_cast<int>(entry.menuLine.size()));
    }
    // Two rows and two columns go to the frame and one more column to space. All lines fit, so
    // these menus never scroll.
    menu.frame = RectAt({20, 6}, {longest + 3, menu.Count() + 2});
    return menu;
}

Menus BuildParameterMenus(InstallParameters& parameters) {
    Menus menus{parameters, PaneOf(parameters.typefaces), DiskFreeBytes(0), MenuOf(OUTPUT_FORMATS),
                MenuOf(SCREEN_FORMATS)};
    for (const std::string& name : ListMatchingFiles(JoinPath(parameters.dataDirectory, "??.QMF")))
        menus.maps.items.push_back(UppercaseString(name));
    // Has to come before the descriptions are read, since they are added in the order of the
    // sorted names.
    std::ranges::sort(menus.maps.items, CompareMapNames);
    for (const std::string& name : menus.maps.items) {
        // A map that cannot be read stays in the list, with the description of a new MapFile.
        std::string description = ReadMap(parameters, name).value_or(MapFile()).description;
        // Takes line ends and other unprintable characters off the end; blanks stay.
        while (!description.empty() && (description.back() < ' ' || description.back() > '~'))
            description.pop_back();
        menus.mapDescriptions.items.push_back(description);
    }
    // Noted before the dummy item goes in, which RunListMenu needs because it cannot run on an
    // empty list.
    menus.hasMaps = !menus.maps.items.empty();
    if (!menus.hasMaps) {
        menus.maps.items = {std::string(NO_MAP_NAME)};
        menus.mapDescriptions.items = {"Dummy map file"};
    }
    return menus;
}

MenuStyle Style(MenuKind kind) { return {Attributes().menuAttr, Attributes().menuHighlightAttr, kind}; }

void DrawScreen(const Menus& menus, StatusField field) {
    DrawParameterStatus(menus.parameters, field);
    DrawTypefaceList(menus.pane, menus.parameters);
}

void BeginStep(const Menus& menus, StatusField field, Prompt prompt) {
    DrawScreen(menus, field);
    ShowPrompt(prompt);
}

// Each of the steps gives false for Esc.

bool ChooseFormat(Menus& menus) {
    InstallParameters& parameters = menus.parameters;
    BeginStep(menus, StatusField::Format, Prompt::Format);
    const MenuResult result = RunListMenu(parameters.format, menus.formats, Style(MenuKind::Prefix));
    if (result.end == MenuEnd::Esc)
        return false;
    // Taken from the table at each choice, even of the same format, so a resolution typed in an
    // earlier round is replaced.
    parameters.resolution = OUTPUT_FORMATS[parameters.format].resolution;
    DrawScreen(menus, StatusField::Resolution);
    // Enter reports no buttons and keeps the format's own resolution. A click with the left button
    // goes on to the dialogs, and giving up there ends the round.
    return result.buttons != LEFT_BUTTON || ResolutionDialogs(parameters.resolution);
}

bool ChooseSymbolSet(Menus& menus) {
    InstallParameters& parameters = menus.parameters;
    BeginStep(menus, StatusField::SymbolSet, Prompt::SymbolSet);
    if (RunListMenu(menus.mapChoice, menus.maps, Style(MenuKind::Prefix), menus.mapDescriptions).end == MenuEnd::Esc)
        return false;
    if (!menus.hasMaps) {
        ShowPrompt(Prompt::NoSymbolSets);
        WaitKeyOrButton();
    }
    parameters.mapName = menus.maps.items[menus.mapChoice];
    parameters.symbolSetCode = menus.mapDescriptions.items[menus.mapChoice];
    const auto map = ReadMap(parameters, parameters.mapName);
    // An unreadable map is not refused yet: it counts as 100 characters here, and ReadChosenMap
    // ends the program over it after the menus.
    parameters.characterCount = map ? static_cast<int>(map->pairs.size()) : COUNT_OF_UNREADABLE_MAP;
    return true;
}

bool ChooseScreenFonts(Menus& menus) {
    InstallParameters& parameters = menus.parameters;
    BeginStep(menus, StatusField::ScreenFonts, Prompt::ScreenFonts);
    if (RunListMenu(menus.screenChoice, menus.screenFormats, Style(MenuKind::Prefix)).end == MenuEnd::Esc)
        return false;
    parameters.screenFonts = menus.screenChoice != NO_SCREEN_FONTS;
    // The screen resolution of an earlier round stays in place; `screenFonts` alone tells that it
    // no longer counts.
    if (!parameters.screenFonts)
        return true;
    if (menus.screenChoice != CUSTOM_SCREEN_FONTS)
        parameters.screenResolution = SCREEN_FORMATS[menus.screenChoice].resolution;
    else if (!ResolutionDialogs(parameters.screenResolution))
        return false;

    // Only a warning, and only once screen fonts are wanted; the choice stands.
    if (parameters.installers.empty() && !parameters.quietMode) {
        SpeakerBeep(500, 2);
        SpeakerBeep(300, 1);
        BeginStep(menus, StatusField::ScreenFonts, Prompt::NoInstaller);
        WaitKeyOrButton();
    }
    return true;
}

bool ChooseObliqueAngle(Menus& menus) {
    BeginStep(menus, StatusField::ObliqueAngle, Prompt::ObliqueAngle);
    return ObliqueAngleDialog(menus.parameters.obliqueAngle);
}

bool KernMenu(Menus& menus) {
    BeginStep(menus, StatusField::KernFiles, Prompt::KernFiles);
    // The flag doubles as the index of the item: false is 0, "NO", and true is 1, "YES". Esc
    // leaves `choice` alone, so writing it back then changes nothing.
    int choice = menus.parameters.kernFiles;
    const MenuResult result = RunListMenu(choice, {{63, 75, 6, 9}, {"    NO", "    YES"}}, Style(MenuKind::Plain));
    menus.parameters.kernFiles = choice != 0;
    return result.end != MenuEnd::Esc;
}

bool ChoosePointSizes(Menus& menus) {
    BeginStep(menus, StatusField::None, Prompt::PointSizes);
    return EditPointSizes(menus.parameters, menus.pane, menus.freeDiskBytes);
}

void OfferExit(const Menus& menus) {
    DrawScreen(menus, StatusField::None);
    const auto cursor = ShowQuestion(Prompt::Exit);
    // Any other key, or a click, returns to the cycle with the choices kept.
    if (WaitKeyOrButton() == 'y')
        ExitProgram(1);
}

}  // namespace

void RunParameterCycle(InstallParameters& parameters, bool exitRequest) {
    // Gives the first round a resolution to show before a format has been chosen.
    parameters.resolution = OUTPUT_FORMATS[parameters.format].resolution;
    Menus menus = BuildParameterMenus(parameters);
    for (;;) {
        if (exitRequest)
            OfferExit(menus);
        // The steps run in this order and stop at the first that gives false, so the question
        // about creating the fonts comes only after a full round.
        const bool complete = ChooseFormat(menus) && ChooseSymbolSet(menus) && ChooseScreenFonts(menus) &&
                              ChooseObliqueAngle(menus) && KernMenu(menus) && ChoosePointSizes(menus);
        const int answer = complete ? AskYesOrNo(Prompt::CreateFonts, true) : KEY_ESC;
        if (answer == 'y')
            return;
        // Esc, in a step or at the question, opens the next round with the offer to leave; any
        // other answer but 'y' goes straight back to the formats.
        exitRequest = answer == KEY_ESC;
    }
}
