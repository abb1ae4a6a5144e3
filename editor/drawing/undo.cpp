#include "editor/drawing/undo.h"

#include "editor/windows/pointer_shapes.h"
#include "editor/windows/render.h"
#include "fontfiles/picture_files.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"
#include "framework/raster/raster_draw.h"
#include "platform/files.h"

namespace {

constexpr std::string_view UNDO_FILE = "undoglyd.tmp";
// It follows the picture, where no reader of a TIFF looks, so that a file left by a run that was cut short is known
// for an undo file and reused.
constexpr std::string_view UNDO_FILE_MARK = "Undo file of GLYD";

// What a buffer was like, apart from its dots.
struct Snapshot {
    Rect range, ink;
    int leftBearing = 0, rightBearing = 0;
    bool modified = false;
};

// The dots of the ink box lie in memory or else in the file; a buffer without ink needs neither.
struct UndoRecord {
    EditBuffer* owner = nullptr;  // null when there is nothing to undo
    Snapshot before;
    std::optional<Bitmap> copy;
    File file;
} undo;

bool SaveToFile(const EditBuffer& buffer) {
    const auto busy = UsePointerShape(BUSY_POINTER);
    undo.file = CreateWorkFile(UNDO_FILE, {.text = UNDO_FILE_MARK, .atEnd = true});
    if (!undo.file) {
        ShowMessage("Could not open the undo file.  Undo will not work for next change.");
        return false;
    }
    DotRows dots{SizeOf(buffer.ink)};
    RasterGetRect(dots.bytes, PixelBoxToStorage(buffer.ink, buffer), *buffer.raster);
    // The mark stays after the rows as they are written.
    return ReportStatus(WriteRasterTiff(undo.file, dots), 4012);
}

// None after a message.
std::optional<DotRows> RestoreUndo() {
    if (!undo.owner) {
        ShowMessageWithBeep("No changes to undo or character last worked on was replaced in memory");
        return std::nullopt;
    }
    if (undo.before.ink.Empty())
        return DotRows{};
    if (undo.copy)
        return DotRows{undo.copy->size, {undo.copy->bits.begin(), undo.copy->bits.end()}};

    const Bytes bytes = undo.file.ReadAll().value_or(Bytes());
    TiffInfo tiff = TiffOpen(bytes);
    PictureRead read = ReadTiffIntoRaster(tiff, LARGEST_BITMAP);
    if (read.status == PictureStatus::Read)
        return std::move(read.picture);
    ReportDiskReadError();
    return std::nullopt;
}

}  // namespace

void UndoCleanup() { undo = {}; }

void RemoveLeftUndoFiles() { RemoveLeftWorkFiles(UNDO_FILE, {.text = UNDO_FILE_MARK, .atEnd = true}); }

bool IsUndoFile(std::string_view name) {
    return SamePlace(name, UNDO_FILE) || (undo.file && SamePlace(name, undo.file.Name()));
}

void SaveUndo(EditBuffer& buffer) {
    if (!CheckTag(buffer, 4106))
        return;
    UndoCleanup();
    if (buffer.HasInk()) {
        undo.copy = AllocBitmap(SizeOf(buffer.ink));
        if (undo.copy)
            RasterGetRect(undo.copy->bits, PixelBoxToStorage(buffer.ink, buffer), *buffer.raster);
        else if (!SaveToFile(buffer))
            return UndoCleanup();
    }
    undo.owner = &buffer;
    undo.before = {buffer.range, buffer.ink, buffer.leftBearing, buffer.rightBearing, buffer.modified};
}

void UndoCommand() {
    const auto dots = RestoreUndo();
    if (!dots || !CheckTag(*undo.owner, 4100))
        return;
    EditBuffer& buffer = *undo.owner;
    const Snapshot before = undo.before;
    SaveUndo(buffer);

    buffer.range = before.range;
    ClearEditBuffer(buffer);
    // A shift of the bitmap may have left part of the ink outside it, and that part is cut off.
    buffer.ink = Intersection(before.ink, before.range);
    if (buffer.HasInk())
        RasterBlit(PixelToStorage({before.ink.x0, before.ink.y1}, buffer), ViewOf(*dots), *buffer.raster, ROP_COPY);
    else
        ResetInkBox(buffer);
    // Bearings are not undone, so a change to them still has to be saved.
    buffer.modified = before.modified || before.leftBearing != buffer.leftBearing ||
                      before.rightBearing != buffer.rightBearing || (buffer.HasInk() && buffer.ink != before.ink);
    RedrawBitmapWindows(buffer);
}

void ForgetUndo(const EditBuffer& buffer) {
    if (undo.owner == &buffer)
        UndoCleanup();
}

void UndoOwnerSaved(const EditBuffer& buffer) {
    if (undo.owner == &buffer)
        undo.before.modified = true;
}

void UndoRangeChanged(const EditBuffer& buffer, Rect oldRange, Point inkShift) {
    if (undo.owner != &buffer)
        return;
    // The change that is to be undone may itself have moved the range, and that difference stays.
    Snapshot& before = undo.before;
    before.range = Shifted(buffer.range, {before.range.x0 - oldRange.x0, before.range.y0 - oldRange.y0});
    if (before.ink.Empty())
        return;
    before.ink = Shifted(before.ink, inkShift);
    if (before.ink.Width() > before.range.Width() || before.ink.Height() > before.range.Height() ||
        !Overlap(before.ink, before.range))
        UndoCleanup();
}
