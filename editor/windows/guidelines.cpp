/*
 * Derives the horizontal guidelines from letters of the working font, and the vertical ones from a
 * buffer's ink and bearings. The horizontal rows are one state for all windows; SetGuidelines
 * refills it and notes in redrawDue whether a redraw is owed. The redraw follows at once or waits
 * for RedrawMovedGuidelines, which repaints the windows that have guidelines on.
 */
#include "editor/windows/guidelines.h"

#include "editor/characters/char_store.h"
#include "editor/font/measures.h"
#include "editor/font/working_font.h"
#include "editor/shell/menu_bars.h"
#include "editor/windows/render.h"
#include "framework/dialogs/console_output.h"
#include "framework/hooks.h"

namespace {

constexpr int GUIDELINES_ITEM = 7;

// Rows of the bitmap; 0 is not drawn.
struct Guidelines {
    int ascender = 0, descender = 0, xHeight = 0;
    bool redrawDue = false;
} guidelines;

// The top row of the font's cell, in dots from its bottom row.
int CellHeight() {
    // The slack keeps a product that falls just short of a whole number from being cut to one
    // less: 12 points make 50 rows, so the top row is 49.
    constexpr double DOTS_PER_POINT = 300.0 / 72, ROUNDING_SLACK = 1e-9;
    return static_cast<int>(FontHeightPoints(WorkingFont().set.hp) * DOTS_PER_POINT + ROUNDING_SLACK) - 1;
}

}  // namespace

void ResetGuidelines() { guidelines = {}; }

void SetGuidelines(Redraw redraw) {
    const int cell = CellHeight();
    const auto h = CharInkRows('h'), p = CharInkRows('p'), x = CharInkRows('x');
    const std::vector<int> before = GuideRows();
    auto& [ascender, descender, xHeight, redrawDue] = guidelines;
    // Each missing letter has its own fallback. With none of the three, a cell of 49 gives 32, -16
    // and 24.
    ascender = h ? h->top - BASELINE_FILE_ROW : 2 * cell / 3;
    descender = p ? p->bottom - BASELINE_FILE_ROW : ascender - cell + 1;
    xHeight = x ? x->top - BASELINE_FILE_ROW : cell / 2;
    if (xHeight == ascender || xHeight == descender)
        xHeight = 0;
    if (descender == ascender)
        descender = 0;

    // A redraw still owed from an earlier call stays owed, even if this call leaves the rows as
    // they were.
    redrawDue |= redraw == Redraw::Yes || GuideRows() != before;
    if (redraw == Redraw::Yes)
        RedrawMovedGuidelines();
}

void RedrawMovedGuidelines() {
    if (!std::exchange(guidelines.redrawDue, false))
        return;
    for (EditWindow* window : WindowTable())
        if (window->guidelinesOn)
            RedrawWindow(*window);
}

void UpdateGuidelinesForRange(int first, int last, Redraw redraw) {
    // Stops at the first match, since one call measures all three letters.
    for (const char code : {'h', 'p', 'x'})
        if (code >= first && code <= last)
            return SetGuidelines(redraw);
}

std::vector<int> GuideRows() {
    std::vector<int> rows{0};
    for (const int row : {guidelines.ascender, guidelines.descender, guidelines.xHeight})
        if (row != 0)
            rows.push_back(row);
    return rows;
}

std::vector<int> GuideColumns(EditBuffer& buffer) {
    const bool inked = buffer.HasInk();
    // The lines lie just outside the cell: ink in columns 3 to 10 with bearings 2 and 1 gives 0
    // and 12. Both are stored even when no columns are returned.
    buffer.cellLeft = (inked ? buffer.ink.x0 - 1 : 0) - buffer.leftBearing;
    buffer.cellRight = (inked ? buffer.ink.x1 : 0) + buffer.rightBearing + 1;
    if (!inked && buffer.leftBearing == 0 && buffer.rightBearing == 0)
        return {};
    return {buffer.cellLeft, buffer.cellRight};
}

void ToggleGuidelines(EditWindow& window) {
    window.guidelinesOn = !window.guidelinesOn;
    RedrawWindow(window);
    MarkLayoutChanged();
    LabelGuidelinesItem(window);
}

void LabelGuidelinesItem(const EditWindow& window) {
    if (MenuBar* bar = MainMenuBar())
        MenuSetItemText(MENU_WINDOW, GUIDELINES_ITEM, window.guidelinesOn ? "Guidelines off" : "Guidelines on", *bar);
}

// A guideline that is not drawn shows as 0 here.
void ShowGuidelineInfo() {
    const auto capture = BeginCapture();
    ConsolePrint("/cHORIZONTAL GUIDELINES/c\n\n");
    ConsolePrint("Ascender  %8d\n", guidelines.ascender);
    ConsolePrint("Xheight   %8d\n", guidelines.xHeight);
    ConsolePrint("Baseline  %8d\n", 0);
    ConsolePrint("Descender %8d\n", guidelines.descender);
    if (const EditWindow* window = CurrentWindow())
        ConsolePrint("Lm = %d  rm = %d", window->buffer->cellLeft, window->buffer->cellRight);
    ShowCapture();
}
