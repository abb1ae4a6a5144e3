/*
 * Applies changes to a character's bits and keeps the rest of the buffer in step. Box operations
 * run through ChangeBox, which checks, saves for undo, changes, marks, widens the ink box and
 * redraws, in that order. EditSetPixel does the like for one pixel but saves no undo state.
 * Pasting first turns or flips the source and then joins EditCombine.
 */
#include "editor/drawing/edit_ops.h"

#include "editor/drawing/undo.h"
#include "editor/windows/render.h"
#include "framework/raster/raster_draw.h"

namespace {

// After OnlyRemoved the ink box stays as it is: it still holds all the ink, though it may now be
// too large.
enum class Ink { Added, OnlyRemoved };

// The frame of every box operation; `change` gets the box in the raster's own terms.
template <class Change>
bool ChangeBox(Rect box, EditBuffer& buffer, Undo undo, Ink ink, Change change) {
    // Checked before the undo state is saved, so a refused box does not replace the state that
    // undo would bring back.
    if (!EditRangeValid(box, buffer))
        return false;
    if (undo == Undo::Save)
        SaveUndo(buffer);
    change(PixelBoxToStorage(box, buffer));
    buffer.modified = true;
    // The whole box is added, even where the change left blank dots, so the result is exact only
    // after EditRecomputeInk.
    if (ink == Ink::Added)
        EditExtendInk(box, buffer);
    RedrawOtherViews(box, buffer);
    return true;
}

RasterOp OperationOf(CombineMode mode) {
    // In the order of CombineMode, which starts at 1: Mask is 3 and picks index 2, ROP_AND. A new
    // mode needs its entry at the matching place.
    constexpr RasterOp operations[] = {ROP_OR, ROP_XOR, ROP_AND, ROP_COPY, ROP_ERASE};
    return operations[static_cast<int>(mode) - static_cast<int>(CombineMode::Overlay)];
}

DotRows Flipped(BitmapView source, PasteTransform transform) {
    DotRows copy{source.size, {source.bits.begin(), source.bits.end()}};
    // A half turn passes both tests and is flipped both ways. Normal and the quarter turns would
    // too, so EditPaste must deal with them before calling this.
    if (transform != PasteTransform::HorizontalFlip)
        FlipBitmapVertical(SpanOf(copy));
    if (transform != PasteTransform::VerticalFlip)
        MirrorBitmap(SpanOf(copy));
    return copy;
}

}  // namespace

bool EditRangeValid(Rect box, const EditBuffer& buffer) {
    return CheckTag(buffer, 2305) && !box.Empty() && Intersection(box, buffer.range) == box;
}

bool EditGetPixel(Point pixel, const EditBuffer& buffer) {
    return RasterGetPixel(PixelToStorage(pixel, buffer), *buffer.raster);
}

bool EditSetPixel(Point pixel, EditBuffer& buffer, bool set) {
    if (!CheckTag(buffer, 2301) || !buffer.range.Contains(pixel) || EditGetPixel(pixel, buffer) == set)
        return false;
    // A toggle gives the wanted value only because the test above has turned away pixels that
    // already have it.
    RasterTogglePixel(PixelToStorage(pixel, buffer), *buffer.raster);
    buffer.modified = true;
    if (set)
        EditExtendInk(RectBetween(pixel, pixel), buffer);
    PlotPixelAllViews(pixel, buffer);
    return true;
}

void EditExtendInk(Rect box, EditBuffer& buffer) {
    buffer.ink = buffer.HasInk() ? Union(buffer.ink, box) : box;
    buffer.modified = true;
}

bool EditInvertBox(Rect box, EditBuffer& buffer, Undo undo) {
    return ChangeBox(box, buffer, undo, Ink::Added, [&](Rect bits) { RasterInvertRect(bits, *buffer.raster); });
}

bool EditBlackenBox(Rect box, EditBuffer& buffer, Undo undo) {
    return ChangeBox(box, buffer, undo, Ink::Added, [&](Rect bits) { RasterFillRect(bits, ALL_SET, *buffer.raster); });
}

bool EditEraseBox(Rect box, EditBuffer& buffer, Undo undo) {
    return ChangeBox(box, buffer, undo, Ink::OnlyRemoved,
                     [&](Rect bits) { RasterFillRect(bits, ALL_CLEAR, *buffer.raster); });
}

bool EditOutlineBox(Rect box, EditBuffer& buffer, Undo undo) {
    return ChangeBox(box, buffer, undo, Ink::Added, [&](Rect bits) { RasterDrawRect(bits, *buffer.raster); });
}

std::optional<Bitmap> EditCopyOut(Rect box, const EditBuffer& buffer) {
    auto copy = EditRangeValid(box, buffer) ? AllocBitmap(SizeOf(box)) : std::nullopt;
    if (!copy)
        return std::nullopt;
    RasterGetRect(copy->bits, PixelBoxToStorage(box, buffer), *buffer.raster);
    const BitmapSpan rows = *copy;
    // Clears the bits to the right of the box in each row's last byte. A width of 10 takes 2
    // bytes, so the shift is 6 and the mask 0xC0 keeps two dots; a width of 16 gives 0xFF.
    const uint8_t withinWidth = 0xFF << (8 * rows.BytesPerRow() - box.Width());
    for (int y = 0; y < box.Height(); ++y)
        rows.Row(y).back() &= withinWidth;
    return copy;
}

bool EditCombine(Rect box, CombineMode mode, BitmapView source, EditBuffer& buffer, Undo undo) {
    // A source of the wrong size is refused before ChangeBox, so no undo state is saved for it.
    return source.size == SizeOf(box) && ChangeBox(box, buffer, undo, Ink::Added, [&](Rect bits) {
               RasterBlit({bits.x0, bits.y0}, source, *buffer.raster, OperationOf(mode));
           });
}

bool EditPaste(Rect box, BitmapView source, PasteTransform transform, CombineMode mode, EditBuffer& buffer, Undo undo) {
    if (transform == PasteTransform::Normal)
        return EditCombine(box, mode, source, buffer, undo);
    // The flipped copy is a temporary that lives until the whole return expression is done, so the
    // view of it holds throughout EditCombine.
    if (!IsQuarterTurn(transform))
        return EditCombine(box, mode, ViewOf(Flipped(source, transform)), buffer, undo);
    const auto turned = transform == PasteTransform::Clockwise ? RotateBitmapRight(source) : RotateBitmapLeft(source);
    // The box must have the turned size: a 10 by 4 source needs a box of 4 by 10. If turning
    // fails, nothing has been changed.
    return turned && EditCombine(box, mode, *turned, buffer, undo);
}
