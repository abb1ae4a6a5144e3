/*
 * Runs the screen on which a font's attributes are looked at and changed. A loop takes a choice
 * from the menu bar and passes its item number to a display or a set function, which does its own
 * asking and then returns to the loop. The setters write straight into the working font and mark
 * it modified, so nothing has to be confirmed or copied back on leaving. For the HP attributes
 * both steps go through one small helper. The spacing question can also be called from outside the
 * screen.
 */
#include "editor/font/attributes.h"

#include <cstdint>

#include "editor/characters/char_names.h"
#include "editor/font/measures.h"
#include "editor/font/working_font.h"
#include "editor/shell/menu_bars.h"
#include "editor/windows/guidelines.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/console_output.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/markup.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/prompts.h"
#include "framework/input/pointer.h"
#include "platform/text.h"

namespace {

// Matched against the bar command of a choice, counted from 1, so the order has to follow the
// pull-downs of the bar.
enum AttributeMenu { MENU_QUIT = 1, MENU_DISPLAY, MENU_SET };

// The index is the typeface number stored in the font, so a name put in the middle would rename
// all those after it.
constexpr std::string_view TYPEFACE_NAMES[] = {"Line Printer", "Pica",   "Elite",    "Courier", "Helv",  "Tms Rmn",
                                               "Gothic",       "Script", "Prestige", "Caslon",  "Orator"};
// The heaviest stroke bounds the weight on both sides, from -7 to 7.
constexpr int HEAVIEST_STROKE = 7, LAST_TYPEFACE = 255, LAST_SYMBOL_SET_NUMBER = 1022;
constexpr size_t LONGEST_SYMBOL_SET_ENTRY = 34;
// The most whose quarter dots fit the height field.
constexpr double MOST_POINTS = 1966;

HpAttributes& Attributes() { return WorkingFont().set.hp; }

// Takes the field by reference, so it must belong to the working font, which is the one marked as
// modified. The cast narrows without a check; callers keep the value in range.
void Change(int16_t& attribute, int value) {
    attribute = static_cast<int16_t>(value);
    WorkingFont().modified = true;
}

// A number beyond the table stands alone: 3 gives "3(Courier)", 11 gives "11".
std::string TypefaceText(int typeface) {
    const bool named = typeface >= 0 && typeface < std::ssize(TYPEFACE_NAMES);
    return named ? Format("%d(%s)", typeface, TYPEFACE_NAMES[typeface]) : Format("%d", typeface);
}

// Without the cast, a stored value with its top bit set would reach the name lookup as a negative
// number.
std::string SymbolSetText(int16_t value) { return SymbolSetName(static_cast<uint16_t>(value)); }

const char* SpacingText(bool proportional) { return proportional ? "PROPORTIONAL" : "FIXED"; }

void ShowHpAttributes() {
    const HpAttributes& hp = Attributes();
    const auto capture = BeginCapture();
    ConsolePrint("/cSoft Font attributes/c\n/d4");
    ConsolePrint("Spacing/r%s\n/d2", SpacingText(hp.spacing != SPACING_FIXED));
    ConsolePrint("Style/r%s\n/d2", hp.style == STYLE_ITALIC ? "ITALIC" : "UPRIGHT");
    ConsolePrint("Symbol set/r%s\n/d2", SymbolSetText(hp.symbolSet));
    ConsolePrint("Typeface/r%s\n/d2", TypefaceText(hp.typeface));
    ConsolePrint("Stokeweight/r%d\n/d2", hp.strokeWeight);
    ConsolePrint("Font height/r%.2f\n/d2", FontHeightPoints(hp));
    ShowCapture();
}

// Ends up as a yes/no question, so the caller has to name the value that a yes will bring.
std::string ToggleQuestion(std::string_view attribute, std::string_view current, std::string_view other) {
    return Format("Current %s is %s\n/d4Do you wish to change to %s?", attribute, current, other);
}

void ToggleStyle() {
    int16_t& style = Attributes().style;
    if (AskYesNo(ToggleQuestion("style", style == STYLE_UPRIGHT ? "Upright" : "Italic",
                                style == STYLE_ITALIC ? "Upright" : "Italic")))
        Change(style, style == STYLE_UPRIGHT ? STYLE_ITALIC : STYLE_UPRIGHT);
}

void SetStrokeWeight() {
    const auto weight = AskNumber(
        -HEAVIEST_STROKE, HEAVIEST_STROKE,
        "Enter desired strokeweight of the new font\n/d4(Default 0)\n/d6Note:  Bold is usually 3", {.empty = true});
    // An empty answer is not an abort here: it stores WEIGHT_MEDIUM.
    if (!weight.Aborted())
        Change(Attributes().strokeWeight, weight.ValueOr(WEIGHT_MEDIUM));
}

void SetTypeface() {
    int16_t& typeface = Attributes().typeface;
    const std::string prompt = Format("Current typeface is %s.  Enter a new typeface value.\n/d4(Default %d)",
                                      TypefaceText(typeface), typeface);
    // The default is the current typeface, so an empty answer needs no change and leaves the font
    // unmodified.
    if (const auto number = AskNumber(0, LAST_TYPEFACE, prompt, {.empty = true}); number.Entered())
        Change(typeface, number.value);
}

// Splits an entry such as "8u" into the number 8 and the letter U. None when either part is
// missing or the number is outside 0 to 1022.
std::optional<int> ParseSymbolSet(std::string_view text) {
    const auto number = TakeInteger(text);
    // The test for remaining text has to precede the use of its first character below.
    if (!number || *number < 0 || *number > LAST_SYMBOL_SET_NUMBER || text.empty())
        return std::nullopt;
    const int value = SymbolSetValue(*number, ToUpper(text[0]));
    return value >= 1 ? std::optional(value) : std::nullopt;
}

void SetSymbolSet() {
    int16_t& symbolSet = Attributes().symbolSet;
    std::string prompt = Format("Current symbol set is %s\n/d6Enter a new symbol set name", SymbolSetText(symbolSet));
    // Asks until an entry parses. Both an empty answer and an abort leave the current symbol set
    // alone.
    for (;;) {
        const auto entry = PromptText(prompt, LONGEST_SYMBOL_SET_ENTRY, {.empty = true});
        if (!entry.Entered())
            return;
        if (const auto value = ParseSymbolSet(entry.value))
            return Change(symbolSet, *value);
        prompt = "Illegal symbol set entry.  Try again.";
    }
}

// Splits the height into whole quarter dots and 256ths of one. For 10 points, 166.67 quarter dots
// are stored as 166 and 170; for 12 points, exactly 200 and 0. The caller keeps the points between
// 0 and MOST_POINTS, or the whole part would not fit its field.
void SetFontHeight(double points) {
    const double quarterDots = points * 100 / 6;
    HpAttributes& hp = Attributes();
    Change(hp.height, static_cast<int>(quarterDots));
    // Reads back the whole part just stored, so the two changes cannot be swapped.
    Change(hp.heightExtended, static_cast<int>((quarterDots - hp.height) * 256));
}

void SetHeightCommand() {
    const std::string prompt =
        Format("Enter new value for font height\n/d4(Current value is %.2f)", FontHeightPoints(Attributes()));
    Answer<double> points;
    // The value is looked at only when a number was entered; an empty answer or an abort ends the
    // loop and changes nothing.
    while ((points = PromptDecimal(prompt)).Entered() && (points.value < 0 || points.value > MOST_POINTS))
        ShowMessage("Value entered was out of range");
    if (!points.Entered())
        return;
    SetFontHeight(points.value);
    // The guidelines are set again once the new height is in the font.
    SetGuidelines(Redraw::Yes);
}

// Puts the saved blanks beside those measured from the ink: above 'A' for the top, and below 'p',
// which has a descender, for the bottom. A letter without measures counts as a default InkRows.
std::string BlankPointsText() {
    const FontSlot& font = WorkingFont().Slot();
    return Format(
        "/cBlank points to be saved/c\n/d2Top:  %d   Bottom:  %d\n/d4/cCalculated blank points/c\n/d2Top:  %d   "
        "Bottom:  %d",
        font.blankTop, font.blankBottom, CharInkRows('A').value_or(InkRows{}).blankAbove,
        CharInkRows('p').value_or(InkRows{}).blankBelow);
}

void BlankPointsCommand() {
    if (!AskYesNo(BlankPointsText() + "\n/d2Do you want to set new values to be saved?"))
        return;
    FontSlot& font = WorkingFont().Slot();
    const auto question = [](const char* side, int byDefault) {
        return NumberQuestion{
            .prompt = Format("Enter new value for %s blank points", side), .max = BAND_ROWS, .byDefault = byDefault};
    };
    // The saved values are the defaults. Both numbers arrive together or not at all, so an abort
    // at the second question does not leave the first one changed.
    if (const auto blank = AskNumberPair(question("top", font.blankTop), question("bottom", font.blankBottom))) {
        std::tie(font.blankTop, font.blankBottom) = *blank;
        WorkingFont().modified = true;
    }
}

void ShowCommentary() {
    // The commentary is free text, so a slash in it must be escaped or it could be taken for
    // markup such as /c.
    if (const std::string& commentary = WorkingFont().commentary; commentary.empty())
        ShowMessage("\nNo comments for font");
    else
        ShowMessage(" Current commentary\n\n%s", EscapeMarkup(commentary));
}

void SetCommentary() {
    EditedFont& font = WorkingFont();
    if (!font.commentary.empty() &&
        !AskYesNo(Format("Do you wish to change these comments?\n\n%s", EscapeMarkup(font.commentary))))
        return;
    // ENTER alone and abort differ: the first clears the commentary, the second keeps it.
    const auto text = PromptText("\n/l2Enter new commentary for font\n/d4(Push ENTER only to clear comments)",
                                 LONGEST_COMMENTARY, {.empty = true});
    if (text.Aborted())
        return;
    // The text is held twice, and both copies have to change together.
    font.commentary = font.extras.trailingBytes = text.ValueOr("");
    font.modified = true;
}

// Items are numbered from 1, in the order of their pull-downs.

void DisplayAttribute(int item) {
    // A number without a case does nothing.
    switch (item) {
    case 1: ShowMessageWaitKey(BlankPointsText()); break;
    case 2: ShowCommentary(); break;
    case 3: ListExtremeChars(WorkingFont().Slot()); break;
    case 4: ListCharsCommand(WorkingFont().Table(), Listed::Defined, AskFirst::Yes); break;
    case 5: ListCharsCommand(WorkingFont().Table(), Listed::Undefined, AskFirst::Yes); break;
    case 6: ShowHpAttributes(); break;
    }
}

void SetAttribute(int item) {
    switch (item) {
    case 1: SetCommentary(); break;
    case 2: BlankPointsCommand(); break;
    case 3: SetSymbolSet(); break;
    case 4: SetTypeface(); break;
    case 5: AskToggleSpacing(); break;
    case 6: SetStrokeWeight(); break;
    case 7: ToggleStyle(); break;
    case 8: SetHeightCommand(); break;
    }
}

}  // namespace

void AskToggleSpacing(std::string_view question) {
    int16_t& spacing = Attributes().spacing;
    // The second test is the reverse of the first, so it names the other value: proportional
    // spacing gives "PROPORTIONAL" and then "FIXED".
    const std::string usual =
        ToggleQuestion("spacing", SpacingText(spacing == SPACING_PROPORTIONAL), SpacingText(spacing == SPACING_FIXED));
    if (AskYesNo(question.empty() ? usual : question))
        Change(spacing, spacing == SPACING_PROPORTIONAL ? SPACING_FIXED : SPACING_PROPORTIONAL);
}

void FontAttributesScreen() {
    // The bar, the hint and the pointer shape are held in locals so that they last as long as the
    // screen.
    const auto bar = ShowMenuBar(BarKind::Attribute);
    const auto hint = ScopedHelpHint(
        "/d4/l1Use menu bar to set or obtain auxilary information about font.\n/d4To quit, use menu or abort");
    const auto arrow = UsePointerShape(ARROW_POINTER);
    // Ends on an abort event or on the quit command. An event that chooses nothing becomes an
    // empty choice and is skipped.
    for (PointedEvent event; (event = NextEventAt()).code != EV_ABORT;) {
        const MenuChoice choice = MenuBarEvent(CurrentMenuBar(), event.code, event.position).value_or(MenuChoice{});
        if (!choice.Chosen())
            continue;
        switch (choice.barCommand) {
        case MENU_QUIT: return;
        case MENU_DISPLAY: DisplayAttribute(choice.itemCommand); break;
        case MENU_SET: SetAttribute(choice.itemCommand); break;
        }
    }
}
