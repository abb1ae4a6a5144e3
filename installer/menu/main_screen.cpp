/*
 * Draws the fixed parts of the installer's screen: the title, two rows of parameters, the framed
 * typefaces and the two prompt lines at the bottom. Nothing is remembered here; each function
 * draws from the parameters and the pane it is given, so a caller has to draw again after changing
 * them. HighlightTypeface belongs after DrawTypefaceList, which writes the rows anew in the plain
 * colour. Colours, apart from the plain one, are looked up through Attributes() at the time of
 * drawing.
 */
#include "installer/menu/main_screen.h"

#include <utility>

namespace {

// Both tables follow the order of the fields in ScreenAttributes; a field added or moved there has
// to be added or moved in each of them.
constexpr ScreenAttributes MONOCHROME{0x70, 0x07, 0x70, 0x70, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x0F};
constexpr ScreenAttributes COLOUR{0x17, 0x09, 0x47, 0x20, 0x02, 0x34, 0x71, 0x09, 0x07, 0x0E};

constexpr std::string_view VERSION = "1.6";
// The sign's place in code page 437, the character set of the PC's text screen.
constexpr char DEGREE_SIGN = '\xF8';

constexpr Line TITLE_LINE{0, 10, 70}, FIRST_PROMPT_LINE{23, 2, 78}, SECOND_PROMPT_LINE{24, 2, 78};
constexpr Rect STATUS_AREA{0, 79, 3, 4};
// The frames share rows 5 to 19, which leaves 13 inner rows, so an item has the same row in each.
// They overlap at columns 19 and 20; only their union, columns 2 to 78, is drawn as a frame.
constexpr Rect TYPEFACE_FRAME{2, 20, 5, 19}, SIZE_FRAME{19, 78, 5, 19}, MAIN_FRAME = Union(TYPEFACE_FRAME, SIZE_FRAME);

// \x18 and \x19 are the arrows up and down.
std::pair<std::string_view, std::string_view> PromptLines(Prompt prompt) {
    // An empty second text marks a prompt of one line, which ShowPrompt and ShowQuestion test for.
    // Each Prompt has its case, so the empty pair at the end serves only a value outside the
    // enumeration.
    switch (prompt) {
    case Prompt::Format:
        // A hex escape takes in every hex digit that follows, so an arrow must not be followed
        // directly by a digit or a letter from a to f.
        return {"Press ENTER to choose the highlighted font file format. Use \x18,\x19 to choose",
                "another format. Use INS key to select format & change the resolution."};
    case Prompt::Resolution:
        return {"Press ENTER to leave the resolution at its current value.",
                "To change the resolution, type in the new number and press ENTER."};
    case Prompt::SymbolSet:
        return {"Press ENTER to choose the highlighted symbol set.  Use the \x18, \x19, PgUp,",
                "PgDn, Home, or End keys on the keypad to choose another symbol set."};
    case Prompt::NoSymbolSets: return {" No symbol sets found. Using default range 32 to 126", ""};
    case Prompt::PointSizes:
        return {"Use \x18,\x19 keys to highlight a typeface.  Type in sizes on keyboard.  Press",
                "ENTER to make fonts. Use '?' for help.  Other commands: D I S C : U Ins Del"};
    case Prompt::ScreenResolution:
        return {"Enter the number for the resolution of the screen font followed by ENTER.", ""};
    case Prompt::ResolutionTooLow: return {"Resolution must be larger than 40.  Use ESC to abort.", ""};
    case Prompt::CreateFonts:
        return {"Selected points have been verified. Enter 'Y' to create fonts, or 'N' to",
                "go back and modify previous parameters.  Create fonts(Y/N)? "};
    case Prompt::Exit: return {"Are you sure you want to exit without creating a font set(Y/N)?", ""};
    case Prompt::ObliqueAngle:
        return {"Enter the desired oblique angle in degrees.", "Press ENTER to leave the angle unchanged."};
    case Prompt::NoSizes:
        return {"No point sizes have been selected.  Use ESC to abort program or cycle back",
                "through other menus. Enter SPACE or any other command key to continue."};
    case Prompt::ScreenFonts:
        return {"Press ENTER to choose the highlighted screen format. Use \x18,\x19 to choose",
                "another format.  Choose NONE for no screen font."};
    case Prompt::SizeOutOfRange: return {"Unable to create desired point size using the current resolution.", ""};
    case Prompt::KernFiles:
        return {"Select creation of kern file. 'YES', make kern file, 'NO', don't make.",
                "Press ENTER to select the highlighted option."};
    case Prompt::DiskSpace:
        return {"WARNING: New font files may exceed available disk space.",
                "Do you want to try to create the fonts anyway (Y/N)?"};
    case Prompt::AnyKey: return {"Strike any key to continue.", ""};
    case Prompt::NoOutlines:
        return {"WARNING: No outlines could be found.  A dummy face will be created for",
                "demonstration purposes.  Press ESC to exit, or any other key to continue."};
    case Prompt::NoInstaller:
        return {"WARNING: Kestrevon Installation program not found in current path.", "Strike any key to continue."};
    }
    return {};
}

// Nine characters for numbers of up to three digits, the same width as the " NONE    " that can
// stand in its place.
std::string ResolutionText(Resolution resolution) { return Format(" %3d,%3d ", resolution.hdpi, resolution.vdpi); }

}  // namespace

const ScreenAttributes& Attributes() { return TextScreenInColour() ? COLOUR : MONOCHROME; }

void ShowPrompt(Prompt prompt) {
    const auto [first, second] = PromptLines(prompt);
    DrawTextClipped(first, FIRST_PROMPT_LINE, Attributes().promptAttr);
    // An empty second line is drawn too, so that no text of the prompt before stays there, but
    // plainly, without a bar in the prompt colour.
    DrawTextClipped(second, SECOND_PROMPT_LINE, second.empty() ? PLAIN_ATTRIBUTE : Attributes().promptAttr);
}

ScopeGuard ShowQuestion(Prompt prompt) {
    ShowPrompt(prompt);
    const auto [first, second] = PromptLines(prompt);
    const Line line = second.empty() ? FIRST_PROMPT_LINE : SECOND_PROMPT_LINE;
    // Looks in the last line that has text, which must hold a question mark. For DiskSpace the
    // mark has index 51, so the cursor goes to column 2 + 2 + 51 = 55, one blank behind it.
    const size_t questionMark = (second.empty() ? first : second).rfind('?');
    return ShowBlockCursor({line.left + 2 + static_cast<int>(questionMark), line.row});
}

void DrawTitle() {
    BlankRect(TEXT_SCREEN);
    DrawTextCentred(Format("Kestrevon Vectrane Installation Program  VERSION %s", VERSION), TITLE_LINE,
                    Attributes().titleAttr, true);
}

void DrawParameterStatus(const InstallParameters& parameters, StatusField highlighted) {
    const auto draw = [highlighted](StatusField field, Point at, std::string_view label, const std::string& value) {
        const ScreenAttributes& colours = Attributes();
        const bool lit = field == highlighted;
        // The label's end becomes the start of the value, so a longer label shifts its value to
        // the right.
        at = PutText(at, label, lit ? colours.selectedFieldAttr : colours.labelAttr);
        PutText(at, value, lit ? colours.selectedFieldAttr : colours.valueAttr);
    };
    const Resolution screen = parameters.screenResolution;
    // Screen fonts whose resolution is still 0 are shown as NONE too.
    const bool screenKnown = parameters.screenFonts && screen.hdpi > 0 && screen.vdpi > 0;

    BlankRect(STATUS_AREA);
    // Cuts the menu line to its first eight characters, so these have to tell the formats apart.
    draw(StatusField::Format, {2, 3}, " FONT FORMAT:", Format(" %8.8s ", OUTPUT_FORMATS[parameters.format].menuLine));
    draw(StatusField::Resolution, {31, 3}, " RESOLUTION(h,v):", ResolutionText(parameters.resolution));
    // ChooseSymbolSet stores the map's whole description as the code, and its first two characters
    // are shown. Dashes stand there until a map has been chosen.
    draw(StatusField::SymbolSet, {60, 3},
         " SYMBOL SET:", parameters.mapName.empty() ? " -- " : Format(" %2.2s ", parameters.symbolSetCode));
    draw(StatusField::ScreenFonts, {2, 4}, " SCREEN FONTS(h,v):", screenKnown ? ResolutionText(screen) : " NONE    ");
    draw(StatusField::ObliqueAngle, {31, 4},
         " OBLIQUE ANGLE:", Format(" %4.1f%c ", parameters.obliqueAngle, DEGREE_SIGN));
    draw(StatusField::KernFiles, {60, 4}, " KERN FILES:", parameters.kernFiles ? " YES" : " NO ");
}

// The labels are copied, so the pane has to be made once the typefaces are complete, the dummy
// face included. Item i is typeface i, which lets `current` serve as an index into both.
TypefacePane PaneOf(const std::vector<Typeface>& typefaces) {
    TypefacePane pane{{TYPEFACE_FRAME}};
    for (const Typeface& typeface : typefaces)
        pane.list.items.push_back(' ' + typeface.entry.label);
    return pane;
}

void DrawTypefaceList(const TypefacePane& pane, const InstallParameters& parameters) {
    const std::string& directory = parameters.dataDirectory;
    DrawFrame(MAIN_FRAME, FrameKind::Double, Attributes().frameAttr);
    // Inner line -1 is the frame's upper edge, so the name has to be written after the frame, or
    // the frame would cover it.
    DrawTextCentred(Format(" %s ", directory.empty() ? "(current directory)" : directory), InnerLine(MAIN_FRAME, -1),
                    Attributes().frameAttr);

    // Takes over the scroll position of the typefaces, so that each size line or description
    // stands beside its own typeface.
    ListWindow beside{SIZE_FRAME, {}, pane.list.first};
    for (const Typeface& typeface : parameters.typefaces)
        beside.items.push_back(pane.showsDescriptions ? typeface.description : typeface.sizes.Line());
    DrawListLines(pane.list, PLAIN_ATTRIBUTE);
    DrawListLines(beside, PLAIN_ATTRIBUTE);
}

void HighlightTypeface(const TypefacePane& pane, Attribute attribute) {
    // Uses the row of the whole frame, so the bar runs across both lists. The current typeface
    // must already be scrolled into view, as nothing is clamped here.
    HighlightRow(InnerLine(MAIN_FRAME, pane.current - pane.list.first), attribute);
    ScrollThumb(pane.list, pane.current, Attributes().frameAttr);
}
