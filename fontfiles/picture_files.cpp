/*
 * Moves one-bit pictures between memory and TIFF or PCX files one row at a time, from the top
 * down, behind a progress box. Both readers go through ReadArea, which checks the area against the
 * caller's room, makes the picture and has a callback fill its rows. The writers send a header,
 * then uncompressed rows, and once the rows are out take their status from Flush. In memory the
 * leftmost dot is in the highest bit and 1 is ink, so another polarity or bit order is applied
 * just before a row is written.
 */
#include "fontfiles/picture_files.h"

#include <utility>

#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"

namespace {

constexpr int WIDEST_WRITTEN = 1600;
constexpr int ROWS_PER_UPDATE = 6;

ScopeGuard OpenPictureProgress(std::string_view action, std::string_view format, Size size, std::string_view counter) {
    return ProgressOpen(
        Format("\n/c%s/c\n/d2/c%s file .../c\n/d4/cSize is %d by %d/c", action, format, size.width, size.height), "",
        counter);
}

// Puts `count` dots from the start of one row into another from its column `first`.
void PutDots(ByteView from, int first, int count, ByteSpan to) {
    // Dots are cleared as well as set, so paper in the source wipes out ink in the target, while
    // dots outside the range keep their value. With `first` 10, dot 0 goes to bit 0x20 of byte 1.
    for (int at = 0; at < count; ++at) {
        const int bit = 0x80 >> (first + at) % 8;
        uint8_t& byte = to[(first + at) / 8];
        byte = static_cast<uint8_t>(from[at / 8] & 0x80 >> at % 8 ? byte | bit : byte & ~bit);
    }
}

// Gathers the rows of an area, each from `readRow(y, row)`, where y is its row in the file.
template <class ReadRow>
PictureRead ReadArea(std::string_view format, Rect area, Size room, ReadRow readRow) {
    if (area.Empty())
        return {PictureStatus::Empty};
    // The room has to hold only the area, not the whole image, and this is settled before the
    // picture is allocated.
    if (area.Width() > room.width || area.Height() > room.height)
        return {PictureStatus::TooLarge};
    DotRows picture{{area.Width(), area.Height()}};
    const auto progress = OpenPictureProgress("Reading", format, picture.size, "  Reading line *");
    // y1 is the last row, not one past it. The rows must be asked for in rising order and without
    // gaps, since the PCX callback ignores y and takes whichever row comes next.
    for (int y = area.y0; y <= area.y1; ++y) {
        ProgressUpdate(y + 1);
        if (!readRow(y, picture.Row(y - area.y0)))
            return {PictureStatus::Unreadable};
    }
    return {PictureStatus::Read, std::move(picture)};
}

// The rows are written uncompressed, which reads a 0 bit as black only when the image says so. Its orientation is kept,
// since the rows go back in the order in which they were read.
TiffShown ShownAsRead(const TiffInfo& tiff) {
    constexpr uint32_t BLACK_IS_ZERO = 1;
    return {tiff.photometric == BLACK_IS_ZERO, tiff.orientation};
}

}  // namespace

Status WriteRasterTiff(File& file, DotView picture, std::string_view description) {
    if (picture.size.width > WIDEST_WRITTEN)
        return Status::InternalError;
    if (picture.size.width == 0 || picture.size.height == 0) {
        file.Write(TiffWriteHeader(TIFF_BLANK_SIZE, description));
        file.Write(Bytes(BytesForDots(TIFF_BLANK_SIZE.width) * TIFF_BLANK_SIZE.height));
        return file.Flush() ? Status::Done : Status::WriteError;
    }
    file.Write(TiffWriteHeader(picture.size, description));
    const auto progress = OpenPictureProgress("Writing", "tiff", picture.size, "Writing line *");
    for (int y = 0; y < picture.size.height && file.Write(picture.Row(y)); ++y)
        if (y % ROWS_PER_UPDATE == 0)
            ProgressUpdate(y);
    return file.Flush() ? Status::Done : Status::WriteError;
}

Status WriteTiffWithPortion(File& file, TiffInfo& whole, Point at, DotView portion) {
    const Rect area = RectAt(at, portion.size);
    // An intersection that differs from the area means that the portion sticks out of the image.
    // PutDots checks no bounds, so this has to be ruled out first.
    if (Intersection(area, RectAt({}, whole.size)) != area)
        return Status::InternalError;
    if (whole.status != TiffStatus::Readable)
        return Status::ReadError;
    const TiffShown shown = ShownAsRead(whole);
    file.Write(TiffWriteHeader(whole.size, whole.description, whole.fillOrder, whole.resolution, shown));
    const auto progress = OpenPictureProgress("Writing", "tiff", whole.size, "Writing line *");
    Bytes row(BytesForDots(whole.size.width));
    for (int y = 0; y < whole.size.height; ++y) {
        // The header and the rows above have been written by now, so on this error the file holds
        // only part of an image.
        if (!TiffReadRow(whole, y, row))
            return Status::ReadError;
        // Other programs may leave anything in the bits that pad a row.
        CopyDots(row, 0, whole.size.width, row);
        // PutDots works on rows with 1 as ink and the leftmost dot highest, so the portion goes in
        // before the polarity and the bit order are changed.
        if (y >= area.y0 && y <= area.y1)
            PutDots(portion.Row(y - area.y0), area.x0, area.Width(), row);
        if (shown.blackIsZero) {
            for (uint8_t& byte : row)
                byte = static_cast<uint8_t>(~byte);
            // Inverting has set the padding bits that were cleared above; a row of 10 dots has 6
            // of them in its second byte. They are cleared again while they are still the low
            // bits, before the fill order is turned.
            CopyDots(row, 0, whole.size.width, row);
        }
        TiffTurnFillOrder(whole.fillOrder, row);
        if (!file.Write(row))
            break;
        if (y % ROWS_PER_UPDATE == 0)
            ProgressUpdate(y);
    }
    return file.Flush() ? Status::Done : Status::WriteError;
}

PictureRead ReadTiffIntoRaster(TiffInfo& tiff, Size room, std::optional<Rect> portion) {
    if (tiff.status != TiffStatus::Readable)
        return {PictureStatus::Unreadable};
    // A portion that hangs over the edge is cut to the image. One that lies wholly outside leaves
    // an empty area, which ReadArea answers with Empty.
    const Rect whole = RectAt({}, tiff.size), area = Intersection(whole, portion.value_or(whole));
    Bytes wholeRow(BytesForDots(tiff.size.width));
    PictureRead read = ReadArea("tiff", area, room, [&](int y, ByteSpan row) {
        if (!TiffReadRow(tiff, y, wholeRow))
            return false;
        // TiffReadRow gives full rows, so the wanted columns are shifted to begin at the left edge
        // of the picture.
        CopyDots(wholeRow, area.x0, area.Width(), row);
        return true;
    });
    // WriteRasterTiff stores an empty picture as one blank dot, so that reads as Empty again. A
    // single dot of ink gives the byte 0x80 and stays a picture.
    if (read.status == PictureStatus::Read && tiff.size == TIFF_BLANK_SIZE && read.picture.bytes == Bytes{0})
        return {PictureStatus::Empty};
    return read;
}

PictureRead ReadPcxIntoRaster(PcxReader& pcx, Size room) {
    PictureRead read =
        ReadArea("pcx", RectAt({}, pcx.size), room, [&](int, ByteSpan row) { return PcxReadRow(pcx, row); });
    if (read.status == PictureStatus::Unreadable)
        ErrorBeep();
    return read;
}
