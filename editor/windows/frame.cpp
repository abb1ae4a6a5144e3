/*
 * Draws what surrounds a window's bitmap: the outlines, the bars that mark the active window, the
 * zoom bar ticks and the status strip. Outlines and bars are cut to their visible pieces, but a
 * status field is drawn whole or not at all. BlankCoveredFields therefore clears what still shows
 * of a field that becomes partly covered.
 */
#include "editor/windows/frame.h"

#include <algorithm>
#include <cmath>

#include "editor/windows/clipping.h"
#include "editor/windows/mapping.h"
#include "editor/windows/painter.h"
#include "framework/input/pointer.h"
#include "framework/screen/text_cursor.h"
#include "platform/format.h"

namespace {

constexpr int COORDINATES_WIDTH = 96, CODE_WIDTH = 39, NUMBER_WIDTH = 24;
// Both bounds take four characters, which limits a clamped pair of coordinates to twelve with its
// letter, separator and spaces.
constexpr int LOWEST_COORDINATE = -999, HIGHEST_COORDINATE = 9999;
constexpr char SHIFT_GLYPH = 24;  // an arrow pointing up

// Shared by all windows: codes appear as characters when true and as numbers when false.
bool codeDisplayChars = true;

// Five columns between the outline of the area, one pixel out, and the window's outer edge, seven
// pixels out.
Rect RightMargin(Rect area) { return {area.x1 + 2, area.x1 + 6, area.y0 - 1, area.y1 + 1}; }

void DrawStatusField(Rect field, std::string_view text, const EditWindow& window, bool inverted = false) {
    // The text is not clipped to pieces, so a field that is even partly covered is left alone.
    if (!IsUnobscured(field, window.obscuring))
        return;
    const auto position = SaveTextPosition();
    const WindowPaint paint(field);
    FillRect(field, FILL_BACKGROUND);
    SetTextPosition({field.x0, field.y0});
    for (const char c : text.substr(0, field.Width() / CHAR_CELL))
        DrawTextChar(c);
    // Inverting comes last, so that it turns the finished text and its background together.
    if (inverted)
        FillRect(field, FILL_INVERT);
}

// Code 65 gives "  A", 10 gives " ^J" and 32 gives " SP". Codes above the tilde, such as 200, and
// negative ones are shown as numbers in either mode.
std::string CodeText(int code) {
    if (!codeDisplayChars || code > '~' || code < 0)
        return Format(" %d", code);
    if (code == ' ')
        return " SP";
    return code < ' ' ? Format(" ^%c", static_cast<char>(code + '@')) : Format("  %c", static_cast<char>(code));
}

}  // namespace

void DrawWindowFrame(const EditWindow& window, Rect within) {
    const WindowPaint paint(within);
    // The second outline is grown by one pixel so that it surrounds the bitmap without covering
    // its edge.
    for (const Rect outline : {window.outer, Grown(window.area, 1, 1)})
        ForEachOutlineSide(outline,
                           [&](Rect side) { FillVisible(Intersection(side, within), FILL_INK, window.obscuring); });
}

// Fills the gaps between the two outlines at the left, bottom and right; the status strip takes
// the top. The side bars end one row above the bottom bar, so the three do not overlap. The same
// routine marks a window with ink and unmarks it with the background.
void DrawActiveBars(const EditWindow& window, int code, Rect within) {
    const Rect area = window.area;
    const Rect left{area.x0 - 6, area.x0 - 2, area.y0 - 1, area.y1 + 1};
    const Rect bottom{area.x0 - 6, area.x1 + 6, area.y1 + 2, area.y1 + 4};
    const WindowPaint paint(within);
    for (const Rect bar : {left, bottom, RightMargin(area)})
        FillVisible(Intersection(bar, within), code, window.obscuring);
}

void MarkWindowActive(const EditWindow& window) { DrawActiveBars(window, FILL_INK, window.outer); }

void UnmarkWindowActive(const EditWindow& window) { DrawActiveBars(window, FILL_BACKGROUND, window.outer); }

// The count must not be zero, as it divides the height. An area of rows 29 to 328 and a count of
// 40 give a step of 7, with ticks at 29, 36 and so on. The rows are inverted, so drawing the same
// ticks again takes them away.
void DrawZoomBarTicks(const EditWindow& window, int count) {
    const Rect bar = Grown(RightMargin(window.area), 0, -1);
    const int length = bar.y1 - bar.y0, step = length / count;
    // Ticks closer than four rows are left out altogether.
    if (step < 4)
        return;
    const DrawBracket bracket(bar);
    const auto invertRow = [&](int y) { FillRect({bar.x0, bar.x1, y, y}, FILL_INVERT); };
    for (int tick = 0; tick < count; ++tick)
        invertRow(bar.y0 + tick * step);
    if (step > 5) {
        // Rows on both sides of the middle thicken the mark there: in the example the middle is
        // 169, and 168 and 170 are inverted too.
        const int middle = bar.y0 + count * step / 2;
        invertRow(middle - 1);
        invertRow(middle + 1);
    }
}

// Number and code are placed from the right and the coordinates from the left, and the two tool
// fields share what is left. For columns 13 to 353 the number starts at 330, the code at 291 and
// the first tool field at 109; each tool field is 91 wide. An odd pixel goes to the first.
void LayoutStatusStrip(EditWindow& window) {
    const Rect area = window.area;
    const auto field = [&](int left, int next) { return RectAt({left, area.y0 - 9}, {next - left, CHAR_CELL}); };
    const int numberLeft = area.x1 + 1 - NUMBER_WIDTH, codeLeft = numberLeft - CODE_WIDTH;
    const int tool1Left = area.x0 + COORDINATES_WIDTH, half = (codeLeft - tool1Left + 1) / 2;
    window.strip = {
        .coordinates = field(area.x0, tool1Left),
        .tool1 = field(tool1Left, tool1Left + half),
        .tool2 = field(tool1Left + half, codeLeft),
        .code = field(codeLeft, numberLeft),
        .number = field(numberLeft, area.x1 + 1),
        .toolChars = (half - 5) / CHAR_CELL,  // leaves at least five pixels before the next field
    };
}

void ShowStatusFields(const EditWindow& window, Rect touched) {
    if (window.buffer && Overlap(touched, window.strip.coordinates)) {
        // With the pointer outside the bitmap, the field shows the top left pixel in view instead.
        const Point pointer = PointerPosition(), corner{window.shown.x0, window.shown.y0};
        ShowCursorCoordinates(window.area.Contains(pointer) ? ScreenToPixel(pointer, window) : corner, window);
    }
    if (Overlap(touched, window.strip.code))
        ShowCharacterCode(window);
    if (Overlap(touched, window.strip.number))
        ShowWindowNumber(window);
}

// Needed because DrawStatusField no longer touches a covered field, so its old text would stay in
// the part still visible.
void BlankCoveredFields(const EditWindow& window) {
    const StatusStrip& strip = window.strip;
    for (const Rect field : {strip.coordinates, strip.tool1, strip.tool2, strip.code, strip.number})
        if (!IsUnobscured(field, window.obscuring)) {
            const WindowPaint paint(field);
            FillVisible(field, FILL_BACKGROUND, window.obscuring);
        }
}

void DrawCoordinateField(int a, int b, const EditWindow& window, char letter, int flags) {
    if (!(flags & FIELD_UNCLAMPED)) {
        a = std::clamp(a, LOWEST_COORDINATE, HIGHEST_COORDINATE);
        b = std::clamp(b, LOWEST_COORDINATE, HIGHEST_COORDINATE);
    }
    // A point goes before a colon if both flags are set, and a comma is used without either. For
    // 12 and 5 with the letter A the field reads "A 12, 5", or "A 12:5" with the tight and colon
    // flags.
    const char separator = flags & FIELD_POINT ? '.' : flags & FIELD_COLON ? ':' : ',';
    const std::string text = flags & FIELD_FIRST_ONLY ? Format("%c %d", letter, a)
                             : flags & FIELD_TIGHT    ? Format("%c %d%c%d", letter, a, separator, b)
                                                      : Format("%c %d%c %d", letter, a, separator, b);
    DrawStatusField(window.strip.coordinates, text, window, flags & FIELD_INVERTED);
}

// An origin of (0, 0) means absolute coordinates, so the distance mode has no effect there.
// Otherwise an offset of (3, 4) reads as "M 5" in that mode; fractions are cut off, so (1, 1)
// reads as 1.
void ShowCursorCoordinates(Point pixel, const EditWindow& window) {
    const bool relative = window.origin != Point{};
    const Point offset = pixel - window.origin;
    if (relative && window.distanceMode) {
        const double x = offset.x, y = offset.y;
        return DrawCoordinateField(static_cast<int>(std::sqrt(x * x + y * y)), 0, window, 'M', FIELD_FIRST_ONLY);
    }
    // The range is tested with the pixel itself, not its offset from the origin. The window must
    // have a buffer here.
    const int flags = window.buffer->range.Contains(pixel) ? 0 : FIELD_INVERTED;
    DrawCoordinateField(offset.x, offset.y, window, relative ? 'D' : 'A', flags);
}

// Cut to toolChars rather than to the field's full width, which keeps a gap before the next field.
void ShowToolText(std::string_view text, const EditWindow& window) {
    DrawStatusField(window.strip.tool1, text.substr(0, window.strip.toolChars), window);
}

void ShowToolText2(std::string_view text, const EditWindow& window) {
    DrawStatusField(window.strip.tool2, text.substr(0, window.strip.toolChars), window);
}

void ShowCharacterCode(const EditWindow& window) {
    // Without a buffer the empty text still clears the field.
    DrawStatusField(window.strip.code, window.buffer ? CodeText(window.buffer->code) : "", window);
}

// Numbers start at 0 but are shown from 1, so window 0 reads F1 after the arrow.
void ShowWindowNumber(const EditWindow& window) {
    DrawStatusField(window.strip.number, Format("%cF%d", SHIFT_GLYPH, window.number + 1), window);
}

// The setting is common to all windows, so each one's code is shown again at once.
void ToggleCodeDisplay() {
    codeDisplayChars = !codeDisplayChars;
    for (const EditWindow* window : WindowTable())
        ShowCharacterCode(*window);
}

void ResetCodeDisplay() { codeDisplayChars = true; }
