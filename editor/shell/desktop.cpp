/*
 * Draws the parts of the screen that belong to no single window, and repaints the whole screen or
 * a rectangle of it. Repainting clears the background first and then goes through the windows in
 * the order of WindowStack. The status line takes the bottom rows, and WindowArea is derived from
 * the same measures, so a change to the height of the line moves the limit for windows with it.
 */
#include "editor/shell/desktop.h"

#include "editor/font/working_font.h"
#include "editor/shell/menu_bars.h"
#include "editor/windows/frame.h"
#include "editor/windows/render.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/paged_text.h"
#include "framework/hooks.h"
#include "framework/raster/raster_draw.h"
#include "framework/screen/brackets.h"
#include "framework/screen/display.h"
#include "framework/screen/draw.h"
#include "framework/screen/text_cursor.h"
#include "framework/system/file_search.h"
#include "framework/system/parsing.h"

namespace {

constexpr int STATUS_ROWS = 12;
constexpr int STATUS_TEXT_LEFT = 2, STATUS_TEXT_RIGHT = 409;
constexpr size_t LONGEST_HELP = 2699;

// On a screen of 350 rows the status text begins at row 338.
int StatusTop() { return ScreenHeight() - STATUS_ROWS; }

void WriteAt(Point position, std::string_view text) {
    const auto kept = SaveTextPosition();
    SetTextPosition(position);
    // The cast keeps characters above 127 from counting as negative, so that only control
    // characters turn into question marks.
    for (const char c : text)
        DrawTextChar(static_cast<uint8_t>(c) < ' ' ? '?' : c);
}

void DrawStatusLine() {
    // Begins one row above the text, which is why WindowArea stops at StatusTop() - 2.
    const Rect line{1, ScreenWidth() - 1, StatusTop() - 1, ScreenHeight() - 1};
    const DrawBracket bracket(line);
    FillRect(line, FILL_BACKGROUND);
    WriteAt({ScreenWidth() - 83, line.y0}, "KESTREVON");
    ShowStatusText(WorkingFont().name);
}

std::optional<std::string> ReadHelpFile() {
    const auto bytes = OpenWithSearch("glyd.hlp", SEARCH_HELP).ReadAll();
    if (!bytes) {
        ShowMessage("Can't file glyd.hlp in DOS path");
        return std::nullopt;
    }
    const std::string text = DecodeText(*bytes);
    // Without a NUL, find gives the largest size_t, and the length limit decides.
    return text.substr(0, std::min(text.find('\0'), LONGEST_HELP));
}

}  // namespace

Rect WindowArea() { return {2, ScreenWidth() - 2, MENU_STRIP_ROWS + 1, StatusTop() - 2}; }

void RedisplayScreen() {
    const DrawBracket bracket(ScreenRect());
    FillRect(ScreenRect(), FILL_BACKGROUND);
    DrawStrips();
    for (EditWindow* window : WindowStack())
        RedrawScreenArea(*window);
    if (CurrentWindow())
        MarkWindowActive(*CurrentWindow());
}

void RedrawScreenRect(Rect area) {
    FillRectSafe(area, FILL_BACKGROUND);
    for (EditWindow* window : WindowStack())
        ExposeWindowPart(area, *window);
    if (area.y0 < WindowArea().y0)
        MenuBarDraw(CurrentMenuBar());
    if (area.y1 > WindowArea().y1)
        DrawStatusLine();
}

void DrawStrips() {
    DrawStatusLine();
    MenuBarDraw(CurrentMenuBar());
}

void ShowStatusText(std::string_view text) {
    const Rect field{STATUS_TEXT_LEFT, STATUS_TEXT_RIGHT, StatusTop(), ScreenHeight() - 1};
    const size_t room = field.Width() / CHAR_CELL;
    const DrawBracket bracket(field);
    FillRect(field, FILL_BACKGROUND);
    // Of a long name the end says the most.
    if (text.size() > room)
        WriteAt({field.x0, field.y0}, Format("...%s", text.substr(text.size() - room + 3)));
    else
        WriteAt({field.x0, field.y0}, text.empty() ? "Editing new font" : text);
}

void ShowStatusCounter(std::string_view counterTemplate, int count) {
    ShowStatusText(ExpandNumberTemplate(counterTemplate, count));
}

void ShowHelp() {
    // Read before the box is made, so a missing file brings only its message and no empty box.
    const auto text = ReadHelpFile();
    const auto box = text ? DialogCreate(Point{8, 10}, 73, 18, BoxKind::Direct) : nullptr;
    if (!text || !box)
        return;
    const auto dialog = BeginDialog(*box);
    ShowPagedText(*text, "", *box);
}
