/*
 * Runs a keyboard loop that edits one line of text at its end and returns the text or the code of
 * another way out. Each event goes first to Ending, which may finish the prompt, and then to Edit,
 * which changes the line or refuses the key. A change is redrawn from firstShown on, and a refusal
 * beeps unless there was no input.
 */
#include "framework/dialogs/line_editor.h"

#include "framework/dialogs/box_canvas.h"
#include "framework/dialogs/messages.h"
#include "framework/raster/raster_draw.h"
#include "framework/screen/text_cursor.h"
#include "platform/text.h"

namespace {

// How many characters are in the window after it has scrolled.
constexpr size_t SCROLL_OVERLAP = 4;

struct Line {
    Point origin;
    Field field;
    std::string text;
    size_t firstShown = 0;
};

void Draw(const Line& line) {
    const std::string_view shown = std::string_view(line.text).substr(line.firstShown);
    DrawInputText(RectAt(line.origin, {TextWidth(line.field.windowWidth), CHAR_CELL}), line.origin, shown);
    SetTextPosition(line.origin + Point{TextWidth(shown.size()), 0});
}

// False when the key is refused.
bool Edit(Line& line, CommandCode key) {
    if (key == KEY_BACKSPACE) {
        if (line.text.empty())
            return false;
        line.text.pop_back();
        // When the window has run empty, it moves back by up to four characters, so the user sees
        // what the next backspace deletes.
        if (line.firstShown == line.text.size())
            line.firstShown -= std::min(line.firstShown, SCROLL_OVERLAP);
        return true;
    }
    // Enter is refused whatever the filter says, so an Enter that did not end the prompt never
    // becomes text.
    if (key == KEY_ENTER || !line.field.filter(key) || line.text.size() >= line.field.maxLength)
        return false;
    line.text += static_cast<char>(key);
    // In a window of 5, the sixth character sets firstShown to 6 - 4 = 2, which leaves four
    // characters and room for one more.
    if (line.text.size() - line.firstShown > line.field.windowWidth)
        line.firstShown = line.text.size() - SCROLL_OVERLAP;
    return true;
}

// The answer's code, when the event ends the editing.
std::optional<CommandCode> Ending(CommandCode event, const Line& line, Allowed allowed) {
    if (event == KEY_ENTER && !line.text.empty())
        return EV_NONE;
    if (event == KEY_ENTER && allowed.empty)
        return EV_DEFAULT;
    if ((event == EV_RIGHT || event == KEY_INSERT) && allowed.right)
        return EV_RIGHT;
    if (event == EV_ABORT || (event == EV_LEFT && allowed.left))
        return event;
    return std::nullopt;
}

}  // namespace

// Zero is refused, so no NUL gets into the text.
bool TextFilter(CommandCode key) { return key >= 1 && key <= 127; }

bool DigitFilter(CommandCode key) { return IsDigit(key); }

bool SignedDigitFilter(CommandCode key) { return DigitFilter(key) || key == '-'; }

bool DecimalFilter(CommandCode key) { return SignedDigitFilter(key) || key == '.'; }

Answer<std::string> EditLine(Point origin, const Field& field, Allowed allowed) {
    const auto position = SaveTextPosition();
    const ScopeGuard cursor(TextCursorOff);
    Line line{origin, field};
    Draw(line);
    for (;;) {
        TextCursorOn();  // a question asked by a break may have turned it off
        BlinkTextCursor();
        const CommandCode event = NextEvent();
        if (const auto code = Ending(event, line, allowed))
            return {*code, line.text};
        if (Edit(line, event))
            Draw(line);
        else
            BeepUnlessIdle(event);
    }
}
