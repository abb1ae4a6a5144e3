/*
 * Sends each drawing call either to the one-bit raster routines or to the planar ones, according
 * to the renderer of the open screen. Both sides share one record of colours, senses and text
 * operation, which the setters change and the fills use up. A fill puts the sense back to normal,
 * and the colours too unless box colours are in force. Planar routines change only the pixels set
 * in a source, so opaque operations clear the area to the background first.
 */
#include "framework/screen/draw.h"

#include "framework/dialogs/messages.h"
#include "framework/screen/planar.h"
#include "framework/screen/text_cursor.h"
#include "platform/video.h"

namespace {

using enum PlanarMode;
using enum RendererKind;

constexpr int ALL_PLANES = 15;
// The two monochrome shades are complements within four planes: 15 inverted with 12 gives 3, the
// plain shade.
constexpr int COLOUR_SHADE = 7, MONO_SHADE = 3, MONO_XOR_SHADE = 12;

// Foreground and background count on planar screens, the sense on monochrome ones.
struct DisplayColours {
    int foreground = ALL_PLANES, background = 0;
    bool normalSense = true;
    // True lets colours last for one fill; SetBoxColours clears it so that they outlive many.
    bool resetAfterFill = true;
    RasterOp textOp = ROP_ERASE;
} colours;

// Call only under the Software renderer, which is set together with its single raster; front() on
// an empty list is undefined.
Raster& ScreenRaster() { return ScreenPlanes().front(); }

// Set bits are white, so ink clears them.
void FillSoftware(Rect rect, int code) {
    const uint8_t paper = colours.normalSense ? ALL_SET : ALL_CLEAR;
    Raster& screen = ScreenRaster();
    switch (code) {
    case FILL_INVERT: RasterInvertRect(rect, screen); break;
    case FILL_BACKGROUND: RasterFillRect(rect, paper, screen); break;
    case FILL_INK: RasterFillRect(rect, ~paper, screen); break;
    // One bit per pixel leaves no separate XOR shade, so these four codes all dither and differ
    // only in where the pattern is anchored.
    case FILL_SHADE:
    case FILL_XOR_SHADE: RasterDitherRect(rect, screen, DitherPhase::FromRaster); break;
    case FILL_GUIDE_SHADE:
    case FILL_XOR_CELL_SHADE: RasterDitherRect(rect, screen, DitherPhase::FromRect); break;
    // Any colour number, 0 included, comes out white here.
    default: RasterFillRect(rect, ALL_SET, screen);
    }
}

void FillPlanar(Rect rect, int code, bool mono) {
    switch (code) {
    case FILL_INVERT: return EgaFillRect(rect, ALL_PLANES, Xor);
    // A monochrome planar screen opens with background 15, so the reversed sense fills with 0.
    // Colour screens ignore the sense.
    case FILL_BACKGROUND: return EgaFillRect(rect, mono && !colours.normalSense ? 0 : colours.background, Replace);
    case FILL_INK: return EgaFillRect(rect, colours.foreground, Replace);
    case FILL_SHADE:
    case FILL_GUIDE_SHADE: return EgaFillRect(rect, mono ? MONO_SHADE : COLOUR_SHADE, Replace);
    case FILL_XOR_SHADE:
    case FILL_XOR_CELL_SHADE: return EgaFillRect(rect, mono ? MONO_XOR_SHADE : ALL_PLANES, Xor);
    default: return EgaFillRect(rect, mono ? ALL_PLANES : code, Replace);
    }
}

void ClearPlanar(Point corner, Size size) {
    // EgaFillRect wants a rectangle on the screen, hence the clipping; a source of no size clears
    // nothing.
    if (corner.x < ScreenWidth() && corner.y < ScreenHeight() && PackedSize(size) > 0)
        EgaFillRect(Intersection(RectAt(corner, size), ScreenRect()), colours.background, Replace);
}

Bytes InvertBytes(ByteView bytes) {
    Bytes inverted(bytes.size());
    std::ranges::transform(bytes, inverted.begin(), std::bit_not{});
    return inverted;
}

void BlitPlanar(Point corner, BitmapView source, RasterOp op) {
    switch (op) {
    case ROP_OR:
        // Monochrome foreground is 0, which would darken the pixels, so OR lights all planes there
        // instead.
        return EgaBlit(corner, source, GetRendererKind() == PlanarMono ? ALL_PLANES : colours.foreground, Replace);
    case ROP_XOR: return EgaBlit(corner, source, ALL_PLANES, Xor);
    // AND must keep what lies under set bits and clear the rest, so the complement is drawn in the
    // background colour: a byte 0xF0 becomes 0x0F and clears the right-hand four pixels.
    case ROP_AND: return EgaBlit(corner, {InvertBytes(source.bits), source.size}, colours.background, Replace);
    case ROP_COPY:
    case ROP_ERASE:
        ClearPlanar(corner, source.size);
        return EgaBlit(corner, source, op == ROP_COPY ? ALL_PLANES : colours.foreground, Replace);
    default: ReportProgramError(600);
    }
}

void DrawPlanarChar(char c, Point pen) {
    if (c == CHAR_BLOCK)
        ClearPlanar(pen, {CHAR_CELL, CHAR_CELL});
    const auto glyph = GlyphOf(c);
    if (!glyph || !GetGraphicsModeFlag())
        return;
    if (pen.x > ScreenWidth() - CHAR_CELL)
        ReportProgramError(605);
    // Switched text on a monochrome screen is drawn in the paper colour. Only the glyph's own
    // pixels change, so the ink around it must be there already.
    const bool paperOnInk = GetRendererKind() == PlanarMono && colours.textOp != ROP_ERASE;
    EgaBlit(pen, *glyph, paperOnInk ? colours.background : colours.foreground, Replace);
}

}  // namespace

void FillRect(Rect rect, int code) {
    // Clipped here because the planar fill does not clip for itself.
    rect = Intersection(rect, ScreenRect());
    if (GetRendererKind() == Software)
        FillSoftware(rect, code);
    else
        FillPlanar(rect, code, GetRendererKind() == PlanarMono);
    // ResetColours leaves a monochrome screen's colours alone, as SetColours returns early there.
    if (colours.resetAfterFill)
        ResetColours();
    colours.normalSense = true;
}

void InvertNextFill() { colours.normalSense = false; }

void BlitPacked(Point corner, BitmapView source, RasterOp op) {
    if (GetRendererKind() == Software)
        RasterBlit(corner, source, ScreenRaster(), op);
    else
        BlitPlanar(corner, source, op);
}

void OutlineRect(Rect rect, RasterOp op) {
    if (op != ROP_XOR && op != ROP_SET)
        ReportProgramError(603);
    else if (GetRendererKind() != Software)
        EgaOutlineRect(rect, ALL_PLANES, op == ROP_XOR ? Xor : Replace);
    else if (op == ROP_XOR)
        RasterInvertRectOutline(rect, ScreenRaster());
    else
        RasterDrawRect(rect, ScreenRaster());
}

void PlotPixel(Point at) {
    if (GetRendererKind() == Software)
        RasterClearPixel(at, ScreenRaster());
    else
        WriteDot(at, colours.foreground);
}

size_t ScreenSaveSize(Size size) { return PackedSize(size) * PlaneCount(); }

// The buffer holds one packed image for each plane.
bool ScreenSaveRestore(ByteSpan buffer, Rect rect, RasterOp op) {
    if (op != ROP_SAVE && op != ROP_RESTORE) {
        ReportProgramError(602);
        return false;
    }
    // Sizes and offsets follow the clipped rectangle, so a restore needs the same rectangle as its
    // save.
    rect = Intersection(rect, ScreenRect());
    if (rect.Empty())
        return true;
    if (buffer.size() < ScreenSaveSize(SizeOf(rect)))
        return false;
    for (Raster& plane : ScreenPlanes()) {
        if (op == ROP_SAVE)
            RasterGetRect(buffer, rect, plane);
        else
            RasterPutRect(buffer, rect, plane);
        // Steps to the next plane's image; with 32 bytes to a plane, plane 2 starts at byte 64.
        buffer = buffer.subspan(PackedSize(SizeOf(rect)));
    }
    return true;
}

void DrawTextChar(char c) {
    // The bar is removed by inverting it at the text position, so it has to go before that
    // position moves.
    HideTextCursor();
    Point pen = GetTextPosition();
    if (GetRendererKind() == Software) {
        RasterDrawChar(c, pen, ScreenRaster(), colours.textOp);
    } else {
        DrawPlanarChar(c, pen);
        pen = PenAfter(c, pen, SizeOf(ScreenRect()));
    }
    SetTextPosition(pen);
}

void ToggleTextColour() { colours.textOp = colours.textOp == ROP_ERASE ? ROP_COPY : ROP_ERASE; }

void SetColours(int foreground, int background) {
    // Keeps the swapped pair of a monochrome screen; without this the first fill's reset would
    // turn it to white ink on black.
    if (GetRendererKind() != PlanarColour)
        return;
    colours.foreground = foreground;
    colours.background = background;
}

void SetBoxColours(int foreground, int background) {
    SetColours(foreground, background);
    colours.resetAfterFill = false;
}

void ResetColours() {
    SetColours(ALL_PLANES, 0);
    colours.resetAfterFill = true;
}

// The guard returns to the default colours, not to those in force before, so an inner guard also
// ends an outer one's colours.
ScopeGuard UseBoxColours(int foreground, int background) {
    SetBoxColours(foreground, background);
    return ScopeGuard(ResetColours);
}

void ResetDisplayColours() {
    colours = {};
    // Gives black ink, 0, on white paper, 15. The renderer must be known by now, so call this
    // after the mode is set.
    if (GetRendererKind() == PlanarMono)
        std::swap(colours.foreground, colours.background);
}
