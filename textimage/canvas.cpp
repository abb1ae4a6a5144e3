/*
 * Draws horizontal runs of dots into a one-bit image whose bytes live in a CanvasStore.
 * CanvasSetRun clips a run to the canvas, reads the bytes it touches into the scratch row, inks
 * them, writes them back and widens the inked box. The row functions later reach just the byte
 * columns of that box.
 */
#include "textimage/canvas.h"

#include <algorithm>

#include "fontfiles/formats/tiff.h"
#include "platform/format.h"
#include "textimage/error_log.h"

namespace {

// Kept free for the table of row offsets that a compressed image needs.
constexpr int STRIP_RESERVE = 16384;

int64_t OffsetOf(const Canvas& canvas, Point relative) {
    return int64_t{relative.y} * canvas.bytesPerRow + relative.x / 8;
}

// Both edges are included: dots 7 to 8 touch two bytes, 8 / 8 - 7 / 8 + 1 = 2.
int BytesSpanned(Rect dots) { return dots.x1 / 8 - dots.x0 / 8 + 1; }

// The first failure marks the canvas and stops further store access. The buffer is then left
// unfilled, but Save skips its write too, so stale scratch bytes never reach the store.
void Load(Canvas& canvas, Point relative, ByteSpan bytes) {
    canvas.damaged = canvas.damaged || !canvas.store->Read(OffsetOf(canvas, relative), bytes);
}

void Save(Canvas& canvas, Point relative, ByteView bytes) {
    canvas.damaged = canvas.damaged || !canvas.store->Write(OffsetOf(canvas, relative), bytes);
}

// The bytes are those that hold the dots `first` to `last` of a row.
void InkBytes(ByteSpan bytes, int first, int last) {
    // For dots 10 to 20, head is 0xFF >> 2 = 0x3F and tail is 0xFF << 3, cut to 0xF8. A run within
    // one byte needs the overlap: dots 2 to 4 give 0x3F & 0xF8 = 0x38.
    const uint8_t head = 0xFF >> first % 8, tail = 0xFF << (7 - last % 8);
    if (bytes.size() == 1) {
        bytes.front() |= head & tail;
        return;
    }
    bytes.front() |= head;
    std::fill(bytes.begin() + 1, bytes.end() - 1, 0xFF);
    bytes.back() |= tail;
}

}  // namespace

PageBox BoxHolding(PageBox box, Rect dots) {
    if (dots.x0 < box.x0)
        box.x0 -= 8 * BytesForDots(box.x0 - dots.x0);
    // The dots include their right and bottom edges but a box does not, hence the added 1.
    return {box.x0, std::min(box.y0, dots.y0), std::max(box.x1, dots.x1 + 1), std::max(box.y1, dots.y1 + 1)};
}

void ReportImageTooLarge(std::string_view programName) {
    LogError(programName, Format("Image is too large: a side cannot exceed %d dots.", TIFF_LARGEST_SIDE));
}

std::optional<Canvas> CanvasAllocate(std::string_view programName, PageBox box, int stripRows) {
    // Subtracting in 64 bits keeps far-apart edges from overflowing, and an inverted box counts as
    // empty. The limit is tested before the values are narrowed to int.
    const int64_t width = std::max<int64_t>(int64_t{box.x1} - box.x0, 0);
    const int64_t rows = std::max<int64_t>(int64_t{box.y1} - box.y0, 0);
    if (width > TIFF_LARGEST_SIDE || rows > TIFF_LARGEST_SIDE) {
        ReportImageTooLarge(programName);
        return std::nullopt;
    }

    Canvas canvas{.programName = std::string(programName), .stripRows = stripRows, .origin = {box.x0, box.y0}};
    canvas.size = {static_cast<int>(width), static_cast<int>(rows)};
    canvas.bytesPerRow = BytesForDots(canvas.size.width);
    canvas.scratch.resize(canvas.bytesPerRow);
    canvas.store = OpenCanvasStore(programName, canvas.bytesPerRow * rows, stripRows != 0 ? STRIP_RESERVE : 0);
    if (!canvas.store)
        return std::nullopt;
    return canvas;
}

void CanvasSetRun(Canvas& canvas, Point start, int length) {
    const Rect run = Intersection(RectAt(start - canvas.origin, {length, 1}), RectAt({}, canvas.size));
    if (run.Empty())
        return;
    const ByteSpan bytes = ByteSpan(canvas.scratch).first(BytesSpanned(run));
    Load(canvas, {run.x0, run.y0}, bytes);
    InkBytes(bytes, run.x0, run.x1);
    Save(canvas, {run.x0, run.y0}, bytes);
    // The first run becomes the box by itself; starting from an empty box at the origin could
    // stretch it to the corner.
    canvas.inked = Union(canvas.inked.value_or(run), run);
}

Bytes CanvasGetRow(Canvas& canvas, int row) {
    // Something must have been inked, because the box is read unchecked. The row counts from the
    // top of the canvas, not of the box.
    Bytes bytes(BytesSpanned(*canvas.inked));
    Load(canvas, {canvas.inked->x0, row}, bytes);
    return bytes;
}

void CanvasPutRow(Canvas& canvas, int row, ByteView bytes) { Save(canvas, {canvas.inked->x0, row}, bytes); }
