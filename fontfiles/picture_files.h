// Pictures to and from TIFF and PCX files, behind a progress box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fontfiles/formats/dot_rows.h"
#include "fontfiles/formats/pcx.h"
#include "fontfiles/formats/placement.h"
#include "fontfiles/formats/tiff.h"
#include "framework/system/status.h"
#include "platform/files.h"

// Writes the whole TIFF into a file just opened, and leaves its Commit to the caller. A picture of more than 1600
// columns is an InternalError, and nothing is written.
Status WriteRasterTiff(File& file, DotView picture, std::string_view description = "");
// Writes the whole image of an open TIFF, of any width and in its fill order, with the dots of the area at `at`
// replaced by the portion's, in the same way. It keeps the image's description, resolution and orientation, and which
// bit is black. ReadError when a row of the image cannot be decoded.
Status WriteTiffWithPortion(File& file, TiffInfo& whole, Point at, DotView portion);

enum class PictureStatus {
    Read,
    Empty,       // no rows or no columns
    TooLarge,    // for the room that the caller has
    Unreadable,  // not of the format, or cut short
};

// The picture has dots only when all of them were read. Nothing has been reported to the user.
struct PictureRead {
    PictureStatus status;
    DotRows picture{};
};

// The whole image, or as much of a portion as lies in it.
PictureRead ReadTiffIntoRaster(TiffInfo& tiff, Size room, std::optional<Rect> portion = std::nullopt);
// Beeps when the file ends too soon.
PictureRead ReadPcxIntoRaster(PcxReader& pcx, Size room);
