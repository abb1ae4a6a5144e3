// rolvcir3: puts the turned glyphs of a circular text together into its image.

#include <algorithm>

#include "platform/names.h"
#include "textimage/circle_info.h"
#include "textimage/command_line.h"
#include "textimage/error_log.h"
#include "textimage/glyphs.h"
#include "textimage/measures.h"
#include "textimage/programs.h"

namespace {

constexpr std::string_view PROGRAM = "rolvcir3";

// The box of the pens, with room for a character on every side; none for numbers beyond all bounds.
std::optional<PageBox> CanvasBox(const CircleInfoFile& info) {
    const Point first = info.entries.empty() ? Point{} : info.entries.front().offset;
    Rect pens = RectBetween(first, first);
    for (const ComposeEntry& entry : info.entries)
        pens = Union(pens, RectBetween(entry.offset, entry.offset));
    const int room = info.charSize;
    if (room < 0 || !std::ranges::all_of(std::array{pens.x0, pens.x1, pens.y0, pens.y1, room}, Workable))
        return std::nullopt;
    return PageBox{std::max(pens.x0, 0) - room, std::max(pens.y0, 0) - room, std::max(pens.x1, 0) + room,
                   std::max(pens.y1, 0) + room};
}

void ReportUnreadable(std::string_view name) { LogError(PROGRAM, Format("Unable to open input file: '%s'.", name)); }

bool ComposeGlyph(Canvas& canvas, const ComposeEntry& entry) {
    const auto font = BitmapFontOpen(entry.bitmap);
    if (!font) {
        ReportUnreadable(entry.bitmap);
        return false;
    }
    ConsoleProgress(Stream::Output, Format("%c", entry.id));
    LogAppend(Format("%d %d\n", entry.offset.x, entry.offset.y));
    const Pen pen{static_cast<double>(entry.offset.x), static_cast<double>(entry.offset.y)};
    DrawGlyph(canvas, *font, BitmapGlyphEntry(*font, entry.id), pen);
    return true;
}

}  // namespace

int CircleCompositionMain(const Arguments& arguments) {
    if (arguments.empty()) {
        ShowBanner(Stream::Error, Format("Rolvcir3: Circular text generator(step 3).  Version %4.2f\n", 1.006));
        return 1;
    }
    const auto info = ReadInfoFile(DosName(arguments[0]));
    if (!info) {
        ReportUnreadable(DosName(arguments[0]));
        return 1;
    }
    File output = OpenOutputOrExit(PROGRAM, info->output);
    const auto box = CanvasBox(*info);
    if (!box) {
        ReportImageTooLarge(PROGRAM);
        return 1;
    }
    LogAppend(Format("%d %d %d %d\n", box->x0, box->y0, box->x1, box->y1));
    auto canvas = CanvasAllocate(PROGRAM, *box, DEFAULT_STRIP_ROWS);
    if (!canvas)
        return 1;

    Print("Combining characters: ");
    for (const ComposeEntry& entry : info->entries) {
        if (entry.id == 0)
            break;
        if (!ComposeGlyph(*canvas, entry))
            return 1;
    }
    Print("\n");
    const ReferencePoint centre{.behind = -static_cast<double>(info->centre.y),
                                .right = static_cast<double>(info->centre.x)};
    return CanvasWriteTiff(*canvas, output, centre) ? 0 : 1;
}
