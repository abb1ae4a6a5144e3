/*
 * Holds the texts of the four menu bars, builds the bars from them and keeps track of which one is
 * showing. The tables are tied together by position: BarKind picks the row of BAR_TEXTS and the
 * slot in bars.built, and menu and item numbers follow the order of the texts. ShowMenuBar swaps
 * another bar in for as long as its guard lives.
 */
#include "editor/shell/menu_bars.h"

#include <array>

#include "framework/hooks.h"
#include "framework/screen/brackets.h"
#include "framework/screen/display.h"
#include "framework/screen/draw.h"

namespace {

constexpr Point BAR_CORNER{6, 0};
constexpr int LABEL_GAP = 24;
// Items count from 1 after the title: in PRINT, "Set density" is the fourth.
constexpr int SET_DENSITY_ITEM = 4;

// The second string has one key letter for each entry, with 0 in the title's place. A capital
// inside a word shows the key where it is not the first letter: "cUt" takes u, because c belongs
// to Copy. Adding, removing or moving an item means changing both strings and any item number that
// counts on the order. The menus themselves must stay in the order of MainMenu.
constexpr MenuText MAIN_MENUS[] = {
    {"SYSTEM||Undo||Exit & save ...||Quit||Create window ... ||New bitmap size ... ||Redisplay||Helpoff ||"
     "Move help box ... ||Set font path ... ||Write .cfg file ... ",
     "0ueqcnrhmsw"},
    {"FILE||Load font ... ||Save font ... ||Merge font ... ||Read image ... ||Write image ... ", "0lsmrw"},
    {"CHARACTER||Multiview new char ... ||singleView new char ... ||Save changes||Forget changes||"
     "Change bitmap size ... ||Renumber char ... ||shift Extra space ... ||Info",
     "0mvsfcrei"},
    {"WINDOW||Refresh||Pixelsize ... ||Brushsize ... ||Move window||Close window||Size window||Guidelines on  ",
     "0rpbmcsg"},
    {"TOOLS||Line||Spline||Fill||Circle||Ellipse||Box", "0lsfceb"},
    {"EDIT||Copy to clipboard||cUt to clipboard||Paste from clipboard||Move||Invert box||Erase box||Blacken box||"
     "Draw letters ...",
     "0cupmiebd"},
    {"MODIFY||Enlarge/reduce ...||Left slant ...||Right slant ...||Bold ...||Vertical shift ...", "0elrbv"},
    {"GLOBAL||set character Width ...||Font attributes||Sidebearings ...||Delete characters ...", "0wfsd"},
    {"PRINT||Print char ...||Test string ...||Form feed||Set density ...", "0ptfs"},
};

constexpr MenuText PASTE_MENUS[] = {
    {"OPTIONS||Overlay||Invert||Mask||Replace||Erase", "0oimre"},
    {"ROTATE||Normal||Rotate 90 (cw)||rOtate -90(ccw)||roTate 180||Vertical flip||Horizontal flip", "0nrotvh"},
};

constexpr MenuText TOOL_MENUS[] = {
    {"OPTIONS||No edge||Edge||Thick||eRase||Spline tension||Intervals", "0netrsi"},
};

// QUIT has a title and no items, so its keys have no leading 0.
constexpr MenuText ATTRIBUTE_MENUS[] = {
    {"QUIT", "q"},
    {"DISPLAY ATTRIBUTES||Blank points||Commentary||Extreme characters||Defined characters||Undefined characters||"
     "Hp font attributes",
     "0bceduh"},
    {"SET ATTRIBUTES||Commentary ...||Blank points ...||Symbol set ...||Typeface ...||Fixed/proportional||"
     "strokeWeight ...||Upright/italic||fontHeight ...",
     "0cbstfwuh"},
};

// In the order of BarKind.
constexpr struct {
    // Titles and their keys run in the same order as the pull-downs beside them.
    MenuText titles;
    std::span<const MenuText> pullDowns;
} BAR_TEXTS[] = {
    {{"SYSTEM|FILE||CHARACTER||WINDOW||TOOLS||EDIT||MODIFY||GLOBAL||PRINT", "sfcwtemgp"}, MAIN_MENUS},
    {{"OPTIONS||ROTATE", "or"}, PASTE_MENUS},
    {{"OPTIONS", "o"}, TOOL_MENUS},
    {{"QUIT||DISPLAY_ATTRIBUTES||SET_ATTRIBUTES", "qds"}, ATTRIBUTE_MENUS},
};

// The array takes its length from BAR_TEXTS, so a new row there makes room for its bar.
struct MenuBars {
    std::array<Owned<MenuBar>, std::size(BAR_TEXTS)> built;
    BarKind current = BarKind::Main;
} bars;

// The slot is null until BuildMenuBar has filled it.
Owned<MenuBar>& BarOf(BarKind kind) { return bars.built[static_cast<size_t>(kind)]; }

// The current kind is set first, since CurrentMenuBar reads it for the drawing. The strip is wiped
// so that nothing of a longer bar stays beside a shorter one.
void MakeCurrent(BarKind kind) {
    bars.current = kind;
    FillRectSafe({1, ScreenWidth() - 1, 0, MENU_STRIP_ROWS - 1}, FILL_BACKGROUND);
    MenuBarDraw(CurrentMenuBar());
}

}  // namespace

bool BuildMenuBar(BarKind kind) {
    const auto& texts = BAR_TEXTS[static_cast<size_t>(kind)];
    BarOf(kind) = MenuBarCreate(BAR_CORNER, LABEL_GAP, texts.titles, texts.pullDowns);
    // "Set density" starts out disabled. The null test comes first, as there is no bar to change
    // when memory has run out.
    if (BarOf(kind) && kind == BarKind::Main)
        MenuSetItemDisabled(MENU_PRINT, SET_DENSITY_ITEM, true, *BarOf(kind));
    return BarOf(kind) != nullptr;
}

// Frees the bars and makes the main one current again.
void DestroyMenuBars() { bars = {}; }

MenuBar* MainMenuBar() { return BarOf(BarKind::Main).get(); }

// Needs a bar that has been built; StartUp goes on only when all four are there.
MenuBar& CurrentMenuBar() { return *BarOf(bars.current); }

// The guard goes back to the main bar, whichever bar was showing before the call.
ScopeGuard ShowMenuBar(BarKind kind) {
    MakeCurrent(kind);
    return ScopeGuard([] { MakeCurrent(BarKind::Main); });
}

// Menu 1 is the tool bar's only menu, and its items 5 and 6 are the spline tension and the
// intervals.
void EnableSplineOptions(bool enabled) {
    for (const int item : {TENSION_ITEM, INTERVALS_ITEM})
        MenuSetItemDisabled(1, item, !enabled, *BarOf(BarKind::Tool));
}
