/*
 * Draws the boxes in which the installer asks for resolutions, an angle, sizes or a yes or no, and
 * shows its help and warning texts. Typed entry runs through ReadField, which passes each key to
 * EditField, redraws the text and ends on Enter, Esc or a button. The dialogs differ in the Field
 * they hand it and in what they make of an empty text or of none.
 */
#include "installer/menu/dialogs.h"

#include <functional>

#include "platform/clock.h"
#include "platform/text.h"

namespace {

// The upper limit is applied at each digit, the lower one only when the field is left, because the
// 3 of 300 is itself below 41.
constexpr int LOWEST_RESOLUTION = 41, HIGHEST_RESOLUTION = 2000;

struct Field {
    Point start;
    int width;
    std::function<bool(const std::string&)> accepts;  // the text with a character just added
    bool clickConfirms = true;                        // otherwise a click leaves the field as if it were empty
};

// Text longer than the field overflows it: 10 characters in a width of 7 give an excess of 3, and
// the cursor stops 7 places from the start.
void UnderlineField(const Field& field, std::string text) {
    const int length = static_cast<int>(text.size());
    text.resize(std::max(length, field.width), '_');
    DrawTextClipped(text, {field.start.y, field.start.x - 1, field.start.x + field.width}, Attributes().menuAttr,
                    std::max(length - field.width, 0));
    KitSetCursor(field.start + Point{std::min(length, field.width), 0});
}

void EditField(const Field& field, std::string& text, int key) {
    if (key == 0 || key == ' ')
        return;
    if (key == KEY_BACKSPACE && !text.empty())
        text.pop_back();
    else if (key >= '!' && key <= '~' && field.accepts(text + static_cast<char>(key)))
        text += static_cast<char>(key);
    else
        SpeakerBeep(400, 1);
}

// The first round handles firstKey without waiting for input; with 0 it only draws the empty
// underline.
std::optional<std::string> ReadField(const Field& field, int firstKey = 0) {
    const auto cursor = ShowBlockCursor(field.start);
    std::string text;
    for (UserInput input{firstKey};; input = ReadPlainInput()) {
        // Tested before the cancel below, so in such a field both buttons together also give an
        // empty text, and digits already typed are dropped.
        if (input.buttons != 0 && !field.clickConfirms)
            return "";
        if (input.key == KEY_ESC || input.buttons == BOTH_BUTTONS)
            return std::nullopt;
        if (input.key == KEY_ENTER || input.buttons != 0)
            return text;
        EditField(field, text, input.key);
        UnderlineField(field, text);
    }
}

std::optional<std::string> TextInputField(Point start, int width, size_t longest, int firstKey = 0) {
    return ReadField({start, width, [longest](const std::string& text) { return text.size() <= longest; }}, firstKey);
}

// The digits typed, if any.
std::optional<std::string> ReadNumberField(Point start, int width, int maximum) {
    // Testing at each digit keeps the number small enough to read. With a maximum of 2000, "200"
    // takes a 0 but refuses a 1, and "2000" takes nothing more.
    const auto accepts = [maximum](const std::string& text) {
        return IsDigit(text.back()) && LeadingInteger(text) <= maximum;
    };
    return ReadField({start, width, accepts, false});
}

bool ResolutionDialog(int& dpi, std::string_view label) {
    ShowPrompt(dpi > 0 ? Prompt::Resolution : Prompt::ScreenResolution);
    const auto box = ShowBox({25, 60, 6, 8}, Attributes().menuAttr);
    PutText({27, 7}, label, Attributes().menuAttr);
    while (const auto digits = ReadNumberField({53, 7}, 5, HIGHEST_RESOLUTION)) {
        // An empty field falls back to dpi, so Enter keeps a value of 41 or more, while a lower
        // one is asked for again.
        if (const int value = LeadingInteger(*digits).value_or(dpi); value >= LOWEST_RESOLUTION) {
            dpi = value;
            return true;
        }
        SpeakerBeep(200, 3);
        ShowPrompt(Prompt::ResolutionTooLow);
    }
    return false;
}

void ShowLinesUntilKey(const ListWindow& lines, Attribute attribute) {
    const auto box = ShowBox(lines.frame, attribute);
    DrawListLines(lines, attribute);
    ShowPrompt(Prompt::AnyKey);
    WaitKeyOrButton();
}

}  // namespace

// Esc in the first box skips the second. Esc in the second gives false, with the horizontal value
// already stored.
bool ResolutionDialogs(Resolution& resolution) {
    return ResolutionDialog(resolution.hdpi, "Horizontal resolution:") &&
           ResolutionDialog(resolution.vdpi, "Vertical resolution:");
}

bool ObliqueAngleDialog(double& angle) {
    const auto box = ShowBox({10, 40, 6, 8}, Attributes().menuAttr);
    PutText({11, 7}, "Oblique angle:", Attributes().menuAttr);
    const auto text = TextInputField({27, 7}, 10, 20);
    // Enter on an empty field keeps the angle and still counts as an answer; only a cancelled
    // field gives false.
    if (text && !text->empty())
        angle = ParseAngle(*text);
    return text.has_value();
}

std::vector<int> SizeEntryDialog(std::string_view title, int firstKey) {
    constexpr Rect FRAME{30, 54, 6, 9};
    const auto box = ShowBox(FRAME, Attributes().menuAttr);
    DrawTextCentred(title, InnerLine(FRAME, 0), Attributes().menuAttr);
    PutText({32, 8}, "Point Size:", Attributes().menuAttr);
    // Esc and an empty field both reach ParseSizes as an empty text, so the caller cannot tell
    // them apart.
    return ParseSizes(TextInputField({45, 8}, 7, 7, firstKey).value_or(""));
}

// The codes \x18 to \x1B show as arrows in the PC character set. A hex escape swallows any hex
// digit behind it, so a letter from A to F must not follow one directly.
void HelpBox() {
    const std::vector<std::string> lines = {
        " Enter the range of sizes by typing values on the keyboard.",
        " Examples:    12      6:24    12-20     (\":\" means all standard",
        "            sizes in the range; \"-\" means all integer sizes)",
        "",
        "  D     Delete a range of point sizes using the keyboard",
        "  C     Copy the point sizes from the first non-blank typeface above",
        "  U     Undo the last C, D ,U , or insert command",
        "  I     Information toggle: display sizes or typeface description",
        "  S     Storage/Size toggle: disk space used or standard sizes",
        "  :     Cycle through the 3 range formats for point size display",
        " \x1A,\x1B    Highlight a size in the size-menu",
        " INS    Add the highlighted size-menu size to the typeface",
        " DEL    Remove the highlighted size-menu size from the typeface",
        " ",
        " Or use the mouse for \x18,\x19,\x1A,\x1B, INS(left button), DEL(right).",
    };
    ShowLinesUntilKey({{3, 77, 6, 22}, lines}, Attributes().helpAttr);
}

void UncataloguedWarning() {
    const std::vector<std::string> lines = {
        " ERROR: One or more Typeface outline ID #'s were not found ",
        "  in the OTIX.DAT file.  These outlines will be marked with",
        "  XX as the typeface.  Edit OTIX.DAT or call Kestrevon for",
        "  instructions.",
    };
    DrawTitle();
    for (const int hertz : {600, 500, 400})
        SpeakerBeep(hertz, 2);
    ShowLinesUntilKey({{3, 77, 6, 11}, lines}, PLAIN_ATTRIBUTE);
}

int AskYesOrNo(Prompt question, bool takesButtons) {
    const auto cursor = ShowQuestion(question);
    // The beep is the loop's step, so it sounds only after a refused key. A button reads as 0 and
    // is refused unless takesButtons is set.
    for (;; SpeakerBeep(1000, 1))
        if (const int key = WaitKeyOrButton(); key == 'y' || key == 'n' || key == KEY_ESC || (key == 0 && takesButtons))
            return key;
}
