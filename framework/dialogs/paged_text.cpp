#include "framework/dialogs/paged_text.h"

#include <algorithm>
#include <vector>

#include "framework/dialogs/box_canvas.h"
#include "framework/dialogs/markup.h"
#include "framework/dialogs/menu_items.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"
#include "framework/raster/raster_draw.h"

namespace {

constexpr size_t MOST_PAGES = 39;
constexpr int TITLE_HEIGHT = 13;

// Shows the title, and gives the area that is left for the pages.
Rect PreparePages(std::string_view title, DialogBox& box) {
    DialogSetText(title, box);
    PointerDiscardReleases();
    Rect area = box.textArea;
    area.y0 += title.empty() ? 0 : TITLE_HEIGHT;
    area.y1 = box.inputLine.y1 - 1;
    return DialogAreaOnScreen(area, box);
}

void ShowPagingKeys(bool lastPage, DialogBox& box) {
    DialogSetMessageLine(lastPage ? "Press any key or PgUp" : "Use PgDn//PgUp to scroll", box);
}

// None when the event ends the display.
std::optional<size_t> PageAfter(CommandCode event, size_t page, bool lastPage) {
    const bool back = event == EV_RIGHT || event == KEY_INSERT || event == KEY_PAGE_UP;
    if (back && page > 0)
        return page - 1;
    if (lastPage || event == EV_ABORT)
        return std::nullopt;
    return back ? page : page + 1;
}

std::optional<std::string_view> DrawPage(std::string_view text, Rect area) {
    const auto colours = UseDialogColours();
    return DrawMarkupText(text, area);
}

// An item for each line, whose id is its entry's index. A long entry takes several lines.
std::vector<MenuItem> LinesOf(std::span<const std::string> entries, size_t columns) {
    std::vector<MenuItem> lines;
    for (size_t index = 0; index < entries.size(); ++index)
        for (size_t at = 0; at < entries[index].size(); at += columns)
            lines.push_back({.label = entries[index].substr(at, columns), .commandId = static_cast<int>(index)});
    return lines;
}

bool BeginsEntry(std::span<const MenuItem> lines, size_t line) {
    return line == 0 || line == lines.size() || lines[line].commandId != lines[line - 1].commandId;
}

// Where each page begins: always with the first line of an entry, so that every entry that a page shows can be seen
// whole. Of an entry longer than a page, only what fits on one is shown.
std::vector<size_t> PageStarts(std::span<const MenuItem> lines, size_t linesPerPage) {
    std::vector<size_t> starts{0};
    for (;;) {
        const size_t full = starts.back() + linesPerPage;
        if (full >= lines.size())
            return starts;
        size_t start = full;
        while (!BeginsEntry(lines, start) && start > starts.back() + 1)
            --start;
        while (!BeginsEntry(lines, start))
            ++start;
        if (start == lines.size())
            return starts;
        starts.push_back(start);
    }
}

void DrawLines(std::span<MenuItem> lines, Rect area) {
    MenuItemsLayoutDown(lines, {area.x0, area.x1, area.y0, area.y0 + CHAR_CELL - 1});
    const auto colours = UseDialogColours();
    const BoxCanvas screen(nullptr);
    screen.Clear(area);
    for (const MenuItem& line : lines)
        screen.Write({line.rect.x0, line.rect.y0}, line.label);
}

}  // namespace

void ShowPagedText(std::string_view text, std::string_view title, DialogBox& box) {
    const auto dialog = BeginDialog(box);
    const Rect area = PreparePages(title, box);
    std::vector<std::string_view> pageStarts{text};
    for (std::optional<size_t> page = 0; page;) {
        pageStarts.resize(*page + 1);
        const auto rest = DrawPage(pageStarts.back(), area);
        const bool lastPage = !rest || pageStarts.size() == MOST_PAGES;
        if (!lastPage)
            pageStarts.push_back(*rest);
        ShowPagingKeys(lastPage, box);
        page = PageAfter(WaitKey(), *page, lastPage);
    }
}

std::optional<size_t> PickFromPagedList(std::span<const std::string> entries, std::string_view title) {
    DialogBox& box = MainDialogBox();
    const auto dialog = BeginDialog(box);
    const auto arrow = UsePointerShape(ARROW_POINTER);
    const Rect area = PreparePages(title, box);
    const size_t linesPerPage = area.Height() / CHAR_CELL;
    std::vector<MenuItem> allLines = LinesOf(entries, (area.Width() - 1) / CHAR_CELL);
    const std::vector<size_t> starts = PageStarts(allLines, linesPerPage);
    for (std::optional<size_t> page = 0; page;) {
        const bool lastPage = *page + 1 == starts.size();
        const size_t first = starts[*page], end = lastPage ? allLines.size() : starts[*page + 1];
        const auto lines = std::span(allLines).subspan(first, std::min(end - first, linesPerPage));
        DrawLines(lines, area);
        ShowPagingKeys(lastPage, box);
        const ItemListResult result = RunItemList(lines, {.keyEnds = true});
        if (result.index >= 0)
            return lines[result.index].commandId;
        page = PageAfter(result.lastEvent, *page, lastPage);
    }
    return std::nullopt;
}
