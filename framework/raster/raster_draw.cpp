/*
 * Combines packed bitmaps, glyphs and outlines with the contents of a raster, clipping them to its
 * bounds. Characters become 8 by 8 bitmaps and go through RasterBlit, which picks the bit
 * operation and hands it to one shared loop; filled cells and outlines go through the rectangle
 * functions. Drawing a character also advances the caller's pen, even when its cell was clipped
 * away.
 */
#include "framework/raster/raster_draw.h"

#include "platform/glyphs.h"

namespace {

// combine(old, source) gives the new value of eight pixels.
template <class Combine>
void Blit(Point corner, BitmapView source, Raster& raster, Combine combine) {
    if (corner.x > raster.Bounds().x1 || corner.y > raster.Bounds().y1 || source.bits.empty())
        return;
    const Rect area = Intersection(RectAt(corner, source.size), raster.Bounds());
    if (area.Empty())
        return;
    const SpanMasks span(area.x0, area.x1);
    for (int y = area.y0; y <= area.y1; ++y) {
        // Clipping may have moved the first row down: with corner.y at -2 the copy starts from
        // source row 2.
        const ByteView from = source.Row(y - corner.y);
        uint8_t* row = raster.Row(y);
        span.ForEach([=](int index, uint8_t mask) {
            // The source is read from the column that falls on this byte's leftmost pixel. With
            // corner.x at 3, byte 0 reads from column -3 and byte 1 from column 5; the mask
            // protects the pixels outside the source.
            row[index] = (row[index] & ~mask) | (combine(row[index], BitsAt(from, 8 * index - corner.x)) & mask);
        });
    }
}

void SetClipped(Rect rect, Raster& raster) { RasterFillRect(Intersection(rect, raster.Bounds()), ALL_SET, raster); }

}  // namespace

void RasterBlit(Point corner, BitmapView source, Raster& raster, RasterOp op) {
    if (!CheckTag(raster, 1204))
        return;
    switch (op) {
    case ROP_OR: return Blit(corner, source, raster, std::bit_or{});
    case ROP_XOR: return Blit(corner, source, raster, std::bit_xor{});
    case ROP_AND: return Blit(corner, source, raster, std::bit_and{});
    case ROP_COPY: return Blit(corner, source, raster, [](int, int bits) { return bits; });
    case ROP_ERASE: return Blit(corner, source, raster, [](int old, int bits) { return old & ~bits; });
    // The screen-only operations end here and change nothing.
    default: return;
    }
}

void RasterDrawChar(char c, Point& pen, Raster& raster, RasterOp op) {
    if (c == CHAR_BLOCK)
        SetClipped(RectAt(pen, {CHAR_CELL, CHAR_CELL}), raster);
    else if (const auto glyph = GlyphOf(c))
        RasterBlit(pen, *glyph, raster, op);
    pen = PenAfter(c, pen, SizeOf(raster.Bounds()));
}

std::optional<BitmapView> GlyphOf(char c) {
    if (c == CHAR_NOTHING || c == CHAR_BLOCK || c == '\b' || c == '\n' || c == '\r' || c == ' ')
        return std::nullopt;
    return BitmapView{RomGlyphAddress(c), {CHAR_CELL, CHAR_CELL}};
}

Point PenAfter(char c, Point pen, Size limit) {
    switch (c) {
    case CHAR_NOTHING: return pen;
    case '\b': pen.x = std::max(pen.x - CHAR_CELL, 0); break;
    case '\n': pen = {0, pen.y + CHAR_CELL}; break;
    case '\r': pen.x = 0; break;
    default: pen.x += CHAR_CELL;
    }
    // A pen exactly at the limit stays there, after the last cell of a full line.
    return {pen.x > limit.width ? limit.width - 1 : pen.x, pen.y > limit.height ? limit.height - 1 : pen.y};
}

void RasterDrawRect(Rect rect, Raster& raster) {
    // A Rect lists both x values before both y values. The four sides share their corner pixels,
    // which is harmless when setting them.
    const auto [x0, x1, y0, y1] = OrderCorners(rect);
    for (const Rect side : {Rect{x0, x1, y0, y0}, Rect{x0, x1, y1, y1}, Rect{x0, x0, y0, y1}, Rect{x1, x1, y0, y1}})
        SetClipped(side, raster);
}

void RasterInvertRectOutline(Rect rect, Raster& raster) {
    // Inverting a pixel twice would restore it, hence the sides without shared pixels. Clipping
    // each side by itself leaves out edges that lie beyond the raster.
    ForEachOutlineSide(rect, [&](Rect side) { RasterInvertRect(Intersection(side, raster.Bounds()), raster); });
}

void ForEachOutlineSide(Rect rect, const std::function<void(Rect)>& draw) {
    const auto [x0, x1, y0, y1] = OrderCorners(rect);
    draw({x0, x1, y0, y0});
    if (y1 != y0)
        draw({x0, x1, y1, y1});
    // Rows 0 to 3 get vertical sides over rows 1 and 2; rows 0 to 2 get none. The difference is
    // taken in 64 bits because extreme corners would overflow an int.
    if (int64_t{y1} - y0 < 3)
        return;
    draw({x0, x0, y0 + 1, y1 - 1});
    if (x1 != x0)
        draw({x1, x1, y0 + 1, y1 - 1});
}
