/*
 * Saves the inked part of a canvas as a one-bit TIFF whose description places it relative to a
 * reference point. CanvasWriteTiff takes the size from the inked box, then sends the rows from
 * FetchRow through the compressed or the plain writer. A canvas without ink still gives an image,
 * of a fixed blank size.
 */
#include "textimage/canvas_tiff.h"

#include <cmath>

#include "fontfiles/formats/tiff.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "platform/program.h"
#include "textimage/error_log.h"

namespace {

// As in the editor's character images, rows are counted upwards from the lowest row of the baseline's band.
constexpr int ROWS_BELOW_BASELINE = 7;

// The inked box, widened on the left to a byte column.
Rect ImageBox(const Canvas& canvas) {
    Rect box = canvas.inked.value_or(RectAt({}, {}));
    // Starts the box where the first byte of CanvasGetRow starts. Ink from dot 13 to 20 gives a
    // box from 8 to 20, 13 dots in the same two bytes that the row holds. Ink is clipped to the
    // canvas, so x0 is not negative.
    box.x0 -= box.x0 % 8;
    return box;
}

// The left bearing and the top row of the image, measured from the reference point.
std::string Description(const Canvas& canvas, ReferencePoint reference) {
    if (!canvas.inked)
        return "0 0 0";
    const double cosine = std::cos(reference.angle), sine = std::sin(reference.angle);
    // The reference point on the page. At angle 0, behind 10 and right 4 give x = -10 and y = 4;
    // an image whose left is 8 and top is -9 is then described by 8 + 10 = 18 and 7 + 4 + 9 = 20.
    const int64_t x = -static_cast<int64_t>(reference.behind * cosine + reference.right * sine);
    const int64_t y = -static_cast<int64_t>(reference.behind * sine - reference.right * cosine);
    const Rect onPage = Shifted(ImageBox(canvas), canvas.origin);
    return Format("%d 0 %d", onPage.x0 - x, ROWS_BELOW_BASELINE + y - onPage.y0);
}

Bytes FetchRow(Canvas& canvas, int index) {
    ConsoleProgress(Stream::Output, Format("\r%d", index));
    if (!canvas.inked)
        return Bytes(BytesForDots(TIFF_BLANK_SIZE.width));
    // The index counts from the top of the image, but CanvasGetRow counts from the top of the
    // canvas.
    return CanvasGetRow(canvas, canvas.inked->y0 + index);
}

bool WriteUncompressed(Canvas& canvas, File& file, Size size, std::string_view description) {
    bool written = file.Write(TiffWriteHeader(size, description));
    for (int row = 0; written && row < size.height; ++row)
        written = file.Write(FetchRow(canvas, row));
    return written;
}

bool WriteCompressed(Canvas& canvas, File& file, Size size, std::string_view description) {
    TiffStrips strips{.rowsPerStrip = canvas.stripRows, .end = TIFF_BEGIN_BYTES};
    // The directory follows the packed rows, so its place is unknown yet. A zero offset holds the
    // space, and the start is written again at the end with the real one.
    bool written = file.Write(TiffBegin(0));
    Bytes packed;
    for (int row = 0; written && row < size.height; ++row) {
        // Notes where each strip begins: with 8 rows per strip, at rows 0, 8, 16 and so on. The
        // rows per strip must not be 0, which CanvasWriteTiff ensures by choosing the plain writer
        // for that value.
        if (row % strips.rowsPerStrip == 0)
            strips.offsets.push_back(strips.end);
        packed.clear();
        PackBitsRow(FetchRow(canvas, row), packed);
        strips.end += static_cast<uint32_t>(packed.size());
        written = file.Write(packed);
    }
    return file.Write(TiffWriteIfd(size, description, strips)) &&
           file.WriteAt(0, TiffBegin(TiffDirectoryOffset(strips)));
}

// Four bytes are asked for per row, so 4096 rows need 16384. A refusal does not fail the save:
// after the beeps the image is written uncompressed.
bool RoomForRowOffsets(int rows) {
    if (MemoryGranted(rows * sizeof(uint32_t)))
        return true;
    SpeakerBeep(700, 2);
    SpeakerBeep(600, 2);
    SpeakerBeep(700, 1);
    return false;
}

}  // namespace

// A failure is logged and ends the program with status 1, so callers need no check of their own.
File OpenOutputOrExit(std::string_view programName, std::string_view fileName) {
    File file(fileName, OpenMode::Replace);
    if (!file) {
        LogError(programName, Format("Unable to open output file: '%s'.", fileName));
        ExitProgram(1);
    }
    return file;
}

bool CanvasWriteTiff(Canvas& canvas, File& file, ReferencePoint reference) {
    const Size size = canvas.inked ? Size{ImageBox(canvas).Width(), ImageBox(canvas).Height()} : TIFF_BLANK_SIZE;
    const std::string description = Description(canvas, reference);
    ConsoleProgress(Stream::Output, Format("      %u rows to write.          \r", size.height));
    const bool written = canvas.stripRows != 0 && RoomForRowOffsets(size.height)
                             ? WriteCompressed(canvas, file, size, description)
                             : WriteUncompressed(canvas, file, size, description);
    Print("\r                                    \r");

    // Damage is looked at after the rows are written, since reading them back can fail too. Commit
    // comes last, so an incomplete image is not committed.
    if (written && !canvas.damaged && file.Commit())
        return true;
    LogError(canvas.programName,
             canvas.damaged ? " File writing error." : Format("Unable to write output file: '%s'.", file.Name()));
    return false;
}
