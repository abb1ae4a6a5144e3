/*
 * Turns the bytes of a TIFF, PCX or edit file into a character with its dots and bearings, or into
 * a status that says why there is none. ReadCharImage picks the reader. The TIFF and PCX readers
 * pass through ImageWithPortion, which also notes where in the picture the dots came from, so that
 * they can go back there; an edit file goes straight to Placed without such a note. A TIFF too
 * large for a bitmap first runs a dialog in which the user marks out a portion.
 */
#include "editor/font/image_readers.h"

#include "editor/characters/edit_buffer.h"
#include "fontfiles/formats/edit_file.h"
#include "fontfiles/picture_files.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"
#include "framework/dialogs/prompts.h"

namespace {

constexpr int LINES_PER_UPDATE = 4;

bool FitsBitmap(Size size) { return size.width <= LARGEST_BITMAP.width && size.height <= LARGEST_BITMAP.height; }

// Not the user's doing, so a range of pictures goes on with the next.
ReadImage RefuseSize(Size size) {
    // The message names the height first, while Size holds the width first.
    ShowMessage("Image is %d high by %d wide, witch is too large to read.", size.height, size.width);
    // The last value sets told: the user has just seen the message, so the caller need not report
    // the ReadError again.
    return {Status::ReadError, {}, true};
}

// A picture may lie wholly to the left of the pen, but no character moves the pen backwards.
ReadImage Placed(DotRows dots, Placement placement) {
    // The right bearing is raised until left bearing, width and right bearing add up to at least
    // 0. With a left bearing of -10, a width of 6 and a right bearing of 0, it becomes max(0, 10 -
    // 6) = 4, and the pen stays where it was. This must be worked out before the dots are moved
    // from, as it needs their width.
    const int right = std::max(placement.rightBearing, -placement.leftBearing - dots.size.width);
    return {Status::Done, {std::move(dots), placement.leftBearing, right, placement.topRow}};
}

ReadImage ImageOf(PictureRead read, Size size, std::string_view description) {
    if (read.status == PictureStatus::TooLarge)
        return RefuseSize(size);
    if (read.status == PictureStatus::Unreadable)
        return {Status::ReadError};
    // A picture without dots also arrives here and becomes a character; ImageWithPortion tells it
    // apart by the status.
    return Placed(std::move(read.picture), PlacementOf(description, size.height));
}

// Only a picture with dots can go back whole: one of a single blank dot, or of none, stands for no picture at all.
ReadImage ImageWithPortion(PictureRead read, Size size, std::string_view description, PicturePortion portion) {
    // Noted now, because read is moved from on the next line.
    const bool dots = read.status == PictureStatus::Read;
    ReadImage image = ImageOf(std::move(read), size, description);
    if (image.status == Status::Done && dots) {
        // The row is known once the image has been placed, so it is filled in here and not by the
        // readers that build the portion.
        portion.topRow = image.character.topRow;
        image.portion = std::move(portion);
    }
    return image;
}

// In the questions about a portion, EV_ABORT gives the reading up and ASK_AGAIN goes back to the first question.
constexpr CommandCode ASK_AGAIN = EV_DEFAULT;

// EV_NONE lets the point pass. For an image of 640 by 480 the largest point is (639, 479). After
// the message, any key but abort leads back to the first question.
CommandCode CheckImagePoint(Point at, Size image) {
    if (RectAt({}, image).Contains(at))
        return EV_NONE;
    const CommandCode key =
        ShowMessage("The point entered (%d, %d) is too large.  The maximum coordinate in image is (%d, %d).", at.x,
                    at.y, image.width - 1, image.height - 1);
    return key == EV_ABORT ? EV_ABORT : ASK_AGAIN;
}

// The way to give a portion by its width and height. Giving up here, or entering a zero, goes back
// to the first question and does not end the reading.
Answer<Rect> AskPortionSize(Point start, Size image) {
    const auto question = [](const char* side, int largest, int byDefault) {
        return NumberQuestion{
            .prompt = Format("Enter %s of image portion to be read", side), .max = largest, .byDefault = byDefault};
    };
    // The default is what remains of the image from the start point, or the largest bitmap if that
    // is less. A larger number may be typed, up to the size of the image, and the intersection
    // below cuts off what runs over the edge: from x = 900 in an image 1000 wide, a width of 300
    // becomes 100.
    const auto size =
        AskNumberPair(question("width", image.width, std::min(image.width - start.x, LARGEST_BITMAP.width)),
                      question("height", image.height, std::min(image.height - start.y, LARGEST_BITMAP.height)));
    if (!size || size->first == 0 || size->second == 0)
        return {ASK_AGAIN};
    return {.value = Intersection(RectAt(start, {size->first, size->second}), RectAt({}, image))};
}

// One round of questions. The code of the answer tells AskImagePortion whether to take the
// portion, ask again or give up.
Answer<Rect> AskPortionOnce(Size image, Size byDefault) {
    const std::string sizes = Format("Image size:   %d by %d\nBuffer size:  %d by %d\n/d4", image.width, image.height,
                                     LARGEST_BITMAP.width, LARGEST_BITMAP.height);
    const auto start =
        PromptNumberPair(Format("%sEnter coordinate in image file to start reading at", sizes), NumberKind::Unsigned);
    if (const CommandCode code = start ? CheckImagePoint(*start, image) : EV_ABORT; code != EV_NONE)
        return {code};

    // The suggested end lies byDefault away from the start, but is cut to the image so that
    // accepting it does not lead outside.
    const Rect offered = Intersection(RectAt(*start, byDefault), RectAt({}, image));
    const Answer<Point> end =
        PromptNumberPair(Format("%sEnter coordinate in image file to finish reading at.  Press enter at prompts to "
                                "accept defaults.\n[R] Enter dimensions instead",
                                sizes),
                         NumberKind::Unsigned, {offered.x1, offered.y1}, {.right = true});
    if (end.code == EV_RIGHT)
        return AskPortionSize(*start, image);
    // A rectangle is filled in even when the end point was refused or not entered, so the code
    // must be looked at before the value.
    return {end.Entered() ? CheckImagePoint(end.value, image) : EV_ABORT, RectBetween(*start, end.value)};
}

// All of an image that fits; none when the user gives up.
std::optional<Rect> AskImagePortion(Size image, Size byDefault) {
    if (FitsBitmap(image))
        return RectAt({}, image);
    const auto dialog = BeginDialog();
    for (;;) {
        const Answer<Rect> portion = AskPortionOnce(image, byDefault);
        if (portion.code != ASK_AGAIN)
            return portion.Entered() ? std::optional(portion.value) : std::nullopt;
    }
}

ReadImage ReadTiffImage(ByteView file, Size defaultPortion) {
    TiffInfo tiff = TiffOpen(file);
    const auto portion = AskImagePortion(tiff.size, defaultPortion);
    if (!portion)
        return {Status::Abandoned};
    return ImageWithPortion(
        ReadTiffIntoRaster(tiff, LARGEST_BITMAP, portion), SizeOf(*portion), tiff.description,
        {.type = ImageType::Tiff, .whole = tiff.size, .area = Intersection(*portion, RectAt({}, tiff.size))});
}

ReadImage ReadPcxImage(ByteView file) {
    auto pcx = PcxReadHeader(file);
    if (!pcx)
        return {Status::ReadError};
    return ImageWithPortion(ReadPcxIntoRaster(*pcx, LARGEST_BITMAP), pcx->size, "",
                            {.type = ImageType::Pcx, .whole = pcx->size, .area = RectAt({}, pcx->size)});
}

bool GoOnAfterStray(StrayKind kind, int character) {
    if (kind == StrayKind::Invalid)
        return ShowMessage("Invalid character %d ignored\nAbort to stop reading", character) != EV_ABORT;
    const char* way = kind == StrayKind::TooWide ? "wide" : kind == StrayKind::TooHigh ? "high" : "low";
    return ShowMessage("Character is too %s.\n\nAbort to stop reading", way) != EV_ABORT;
}

DecodedEditFile DecodeWithProgress(ByteView file) {
    std::optional<ScopeGuard> progress;
    // A message takes the box over, so it is set up again after each.
    const auto showProgress = [&] {
        // The old box must be closed first. Without the reset, emplace would evaluate
        // ProgressOpen, and so open the new box, before it destroyed the old guard.
        progress.reset();
        progress.emplace(ProgressOpen("/d6/cReading/c\n/d4/cedit file.../c", "", "Reading line *"));
    };
    const auto goOn = [&](StrayKind kind, int character) {
        const bool wanted = GoOnAfterStray(kind, character);
        showProgress();
        return wanted;
    };
    const auto lineRead = [](int lines) {
        if (lines % LINES_PER_UPDATE == 0)
            ProgressUpdate(lines);
    };
    showProgress();
    ProgressUpdate(1);
    return DecodeEditFile(file, {goOn, lineRead});
}

ReadImage ReadEditFile(ByteView file) {
    auto [status, picture, error] = DecodeWithProgress(file);
    switch (status) {
    case EditFileStatus::BadNumber: ShowMessage("%s", error); return {Status::ReadError};
    case EditFileStatus::NoPicture: ShowMessageWithBeep("Unexpected end of file"); return {Status::ReadError};
    // Stopped comes from a goOn that answered false, which is the user's choice and so not an
    // error.
    case EditFileStatus::Stopped: return {Status::Abandoned};
    case EditFileStatus::Read: break;
    }
    if (!FitsBitmap(picture.dots.size))
        return RefuseSize(picture.dots.size);
    return Placed(std::move(picture.dots), picture.placement);
}

}  // namespace

// EditFile and Tiff are tested by name, and what remains is read as a PCX. The default portion
// matters to a TIFF alone.
ReadImage ReadCharImage(ByteView file, ImageType type, Size defaultPortion) {
    if (type == ImageType::Tiff)
        return ReadTiffImage(file, defaultPortion);
    return type == ImageType::EditFile ? ReadEditFile(file) : ReadPcxImage(file);
}
