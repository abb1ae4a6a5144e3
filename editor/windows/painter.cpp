#include "editor/windows/painter.h"

#include <algorithm>

#include "editor/windows/clipping.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/mapping.h"

namespace {

// The raster's columns and rows behind some screen pixels. At a reduced zoom each of those stands for a block.
Rect StorageBehind(Rect onScreen, const EditWindow& window) {
    Rect pixels = ScreenBoxToPixels(onScreen, window);
    pixels.x1 += PixelsPerScreenPixel(window.zoom.x) - 1;
    pixels.y0 -= PixelsPerScreenPixel(window.zoom.y) - 1;
    return PixelBoxToStorage(Intersection(pixels, window.buffer->range), *window.buffer);
}

// A stretch of the raster's columns; empty for the gap between two cells.
struct Columns {
    int first = 0, last = -1;
};

std::vector<Columns> ColumnsBehind(Rect box, const EditWindow& window) {
    const int pitch = CellSize(window).width, lit = LitCellSize(window).width;
    std::vector<Columns> columns(box.Width());
    for (int x = box.x0; x <= box.x1; ++x)
        if ((x - window.area.x0) % pitch < lit) {
            const Rect storage = StorageBehind({x, x, box.y0, box.y0}, window);
            columns[x - box.x0] = {storage.x0, storage.x1};
        }
    return columns;
}

// One screen row, lit wherever one of the raster's rows from `storage` has ink in the columns behind it.
void ComposeRow(ByteSpan row, Rect storage, std::span<const Columns> columns, const Raster& raster) {
    Bytes merged(raster.bytesPerRow);
    for (int y = storage.y0; y <= storage.y1; ++y)
        std::transform(merged.begin(), merged.end(), raster.Row(y), merged.begin(), std::bit_or{});
    if (!RowHasInk(merged))
        return;
    for (int x = 0; x < std::ssize(columns); ++x)
        for (int column = columns[x].first; column <= columns[x].last; ++column)
            if (merged[column / 8] & BitOfColumn(column))
                row[x / 8] |= BitOfColumn(x);
}

// Composes the cells off the screen, whatever the zoom, and draws them at one stroke.
void DrawInk(Rect box, const EditWindow& window) {
    const int pitch = CellSize(window).height, lit = LitCellSize(window).height;
    const std::vector<Columns> columns = ColumnsBehind(box, window);
    Bytes bits(PackedSize(SizeOf(box)));
    const BitmapSpan picture(bits, SizeOf(box));
    for (int y = box.y0; y <= box.y1; ++y) {
        const int rowOfCell = (y - window.area.y0) % pitch;
        if (rowOfCell >= lit)
            continue;
        const ByteSpan row = picture.Row(y - box.y0);
        if (rowOfCell > 0 && y > box.y0)
            std::ranges::copy(picture.Row(y - box.y0 - 1), row.begin());
        else
            ComposeRow(row, StorageBehind({box.x0, box.x1, y, y}, window), columns, *window.buffer->raster);
    }
    BlitPacked({box.x0, box.y0}, picture, ROP_ERASE);
}

// A dithered shade starts anew with each fill, so a part of a cell is cut from the pattern of the whole one.
void ShadeGuideCell(Rect cell, Rect part) {
    if (part == cell || GetRendererKind() != RendererKind::Software)
        return FillRect(part, FILL_GUIDE_SHADE);
    const Point corner{cell.x0 / 8 * 8, cell.y0};
    const Size size{cell.x1 - corner.x + 1, cell.Height()};
    Bytes whole(PackedSize(size));
    Raster pattern = RasterInit(BytesForDots(size.width), size.height, whole);
    RasterDitherRect(Shifted(cell, Point{} - corner), pattern, DitherPhase::FromRect);
    BlitPacked({part.x0, part.y0}, CropBitmapInPlace(pattern.Bits(), Shifted(part, Point{} - corner)), ROP_XOR);
}

// The top left corners of the cells on the guidelines, each once.
std::vector<Point> GuideCells(Rect box, const EditWindow& window) {
    const Size pitch = CellSize(window);
    const Rect pixels = StorageBoxToPixels(StorageBehind(box, window), *window.buffer);
    std::vector<Point> cells;
    const auto addLine = [&](Rect line) {
        if (const auto onScreen = BoxToScreen(Intersection(line, pixels), window))
            for (int y = onScreen->y0; y <= onScreen->y1; y += pitch.height)
                for (int x = onScreen->x0; x <= onScreen->x1; x += pitch.width)
                    cells.push_back({x, y});
    };
    for (const int y : GuideRows())
        addLine({pixels.x0, pixels.x1, y, y});
    for (const int x : window.guideColumns)
        addLine({x, x, pixels.y0, pixels.y1});
    std::ranges::sort(cells, {}, [](Point cell) { return std::pair(cell.y, cell.x); });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// Ink covers a guideline.
void DrawGuides(Rect box, const EditWindow& window) {
    for (const Point corner : GuideCells(box, window)) {
        const Rect cell = RectAt(corner, LitCellSize(window)), part = Intersection(cell, box);
        if (!part.Empty() && !RasterHasInk(StorageBehind(part, window), *window.buffer->raster))
            ShadeGuideCell(cell, part);
    }
}

}  // namespace

void RenderWindowBox(Rect piece, const EditWindow& window) {
    FillRect(piece, FILL_BACKGROUND);
    if (!window.buffer)
        return;
    const auto bitmap = BoxToScreen(window.buffer->range, window);
    if (!bitmap || !Overlap(piece, *bitmap))
        return FillRect(piece, FILL_SHADE);
    const Rect box = Intersection(piece, *bitmap);
    FillVisible(piece, FILL_SHADE, {&box, 1});
    DrawInk(box, window);
    if (window.guidelinesOn)
        DrawGuides(box, window);
}
