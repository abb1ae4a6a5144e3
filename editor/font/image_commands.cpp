#include "editor/font/image_commands.h"

#include <functional>

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_commands.h"
#include "editor/characters/char_names.h"
#include "editor/characters/char_prompts.h"
#include "editor/characters/char_store.h"
#include "editor/characters/edit_buffer.h"
#include "editor/font/image_readers.h"
#include "editor/font/working_font.h"
#include "editor/shell/life_cycle.h"
#include "editor/windows/guidelines.h"
#include "fontfiles/formats/edit_file.h"
#include "fontfiles/picture_files.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/file_prompt.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/prompts.h"
#include "framework/hooks.h"
#include "framework/system/parsing.h"
#include "platform/names.h"

namespace {

std::string DefaultExtension() { return ExtensionForType(CurrentImageDefaults().type); }

std::string DefaultName(int code) { return Format("a%d%s", code, DefaultExtension()); }

// Tells a picture's bytes from those of any other file that may take its place (FNV-1a in 64 bits).
uint64_t DigestOf(ByteView bytes) {
    uint64_t digest = 0xCBF29CE484222325;
    for (const uint8_t byte : bytes)
        digest = (digest ^ byte) * 0x100000001B3;
    return digest;
}

Status WriteAnnounced(File& file, ByteView bytes, std::string_view format, int code) {
    const auto shown = DialogShow();
    DialogSetText(Format("\n/cWriting %s file/c\n/d4/cfor character %d/c", format, code));
    return file.Write(bytes) ? Status::Done : Status::WriteError;
}

Status WriteCharImage(File& file, const CharBitmap& character, int code) {
    const Placement placement{character.left, character.right, character.topRow};
    const ImageType type = ImageTypeByExtension(file.Name()).value_or(CurrentImageDefaults().type);
    if (type == ImageType::Tiff)
        return WriteRasterTiff(file, character.dots, DescribePlacement(placement));
    if (type == ImageType::EditFile)
        return WriteAnnounced(file, AsBytes(EncodeEditFile({placement, character.dots})), "edit", code);
    return WriteAnnounced(file, EncodePcx(character.dots), "paintbrush", code);
}

// Asks until a picture is named.
ReadImage AskAndReadImage(int code, const std::optional<std::string>& name) {
    FileQuestion question{.mode = name ? PROMPT_TRY_GIVEN : PROMPT_ASK,
                          .prompt = Format("Enter a file to read %s from.", "image"),
                          .defaultExtension = DefaultExtension(),
                          .name = name.value_or(DefaultName(code)),
                          .search = SEARCH_FONT};
    for (;;) {
        PromptedFile file = PromptOpenFile(question);
        if (!file)
            return {Status::Abandoned};
        const auto contents = file.ReadAll();
        if (!contents)
            return {Status::ReadError};
        if (const auto type = SniffImageType(*contents)) {
            if (question.mode == PROMPT_ASK)
                CurrentImageDefaults().lastName = file.Name();
            const EditBuffer* open = FindEditBuffer(code);
            ReadImage image = ReadCharImage(*contents, *type, open ? open->BitmapSize() : LARGEST_BITMAP);
            if (image.portion) {
                image.portion->code = code;
                image.portion->source = file.Name();
                image.portion->digest = DigestOf(*contents);
                image.portion->notWhole = WhyPictureNotWhole(*contents);
            }
            return image;
        }
        const auto why = WhyPictureUnreadable(*contents, file.Name());
        question.prompt = why ? Format("%s is %s.  Try again", NameForMessage(file.Name()), *why)
                              : Format("%s is not a valid image file.  Try again", NameForMessage(file.Name()));
        question.name.clear();
        question.mode = PROMPT_ASK;
    }
}

std::optional<std::string> AskFileSpecification() {
    const auto answer = PromptText(
        "Enter file specification for image files\n/d4(Asterik will be replaced by character number)\n/d4(Default is "
        "a*.tif)",
        LONGEST_TYPED_NAME, {.empty = true}, "Enter file range");
    if (answer.Aborted())
        return std::nullopt;
    // Settled now, because each file that is read changes the default type.
    return AddDefaultExtension(DosName(answer.ValueOr("a*.tif")), DefaultExtension());
}

struct Transfer {
    std::function<Status(int code, const std::optional<std::string>& name)> run;
    std::string_view activity;
};

void TransferRange(CharRange range, const Transfer& transfer) {
    const bool single = range.first == range.last;
    const auto specification = single ? std::nullopt : AskFileSpecification();
    if (!single && !specification)
        return;
    for (int code = range.first; code <= range.last; ++code) {
        const Status status =
            transfer.run(code, single ? std::nullopt : std::optional(ExpandNumberTemplate(*specification, code)));
        if (status == Status::WriteError) {
            ShowMessage("Could not finish %s character(s) because there is no more free disk space", transfer.activity);
            return;
        }
        if (status == Status::Abandoned && code < range.last &&
            AskYesNo(Format("/d2/cCancel rest?/c\n/d4Still have %d to %d to write.", code + 1, range.last), true))
            return;
    }
}

void AskAndTransfer(FormatText<const char*> prompt, std::optional<int> defaultCode, const Transfer& transfer) {
    const auto dialog = BeginDialog();
    if (const auto range = AskCharRange(prompt, defaultCode))
        TransferRange(*range, transfer);
}

// A picture with neither dots nor bearings is read without fault, but changes nothing.
bool Stored(Status status) { return status == Status::Done || status == Status::DoneBlank; }

// The portion as the character holds it now. The dots' column x is the portion's column x + column, and their row y the
// portion's row that was read as the file row topRow - y.
struct EditedPortion {
    DotRows dots;
    bool inkOutside = false;
};

EditedPortion PortionOf(const DotRows& ink, int column, int topRow, const PicturePortion& portion) {
    EditedPortion edited{DotRows{SizeOf(portion.area)}};
    for (int row = 0; row < ink.size.height; ++row)
        for (int x = 0; x < ink.size.width; ++x) {
            if (!ink.Dot(x, row))
                continue;
            const Point at{column + x, portion.topRow - (topRow - row)};
            if (RectAt({}, edited.dots.size).Contains(at))
                edited.dots.SetDot(at.x, at.y);
            else
                edited.inkOutside = true;
        }
    return edited;
}

// From its buffer when it is open, else as the font holds it. None after a message.
std::optional<EditedPortion> PortionInChar(int code, const PicturePortion& portion) {
    if (EditBuffer* buffer = FindWorkingCopy(code)) {
        const DotRows ink = CopyInkToRows(*buffer);
        return PortionOf(ink, portion.bufferColumn + buffer->ink.x0, buffer->ink.y1 + BASELINE_FILE_ROW, portion);
    }
    const ReadChar stored = ReadStoredChar(code);
    if (stored.state == CharState::ReadError) {
        ReportDiskReadError();
        return std::nullopt;
    }
    return PortionOf(stored.dots, portion.storedColumn, stored.topRow, portion);
}

// Of the character as the font holds it, which is all that a record of the picture may rely on.
uint64_t StoredDigest(int code) {
    const ReadChar stored = ReadStoredChar(code);
    Bytes bytes = stored.dots.bytes;
    for (const int measure : {int(stored.state), stored.dots.size.width, stored.dots.size.height, stored.topRow})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(measure >> shift));
    return DigestOf(bytes);
}

// The record of the picture, once it is known whether the font still holds what was kept of its character.
PicturePortion* CheckedPicture() {
    auto& portion = CurrentImageDefaults().portion;
    if (!portion)
        return nullptr;
    if (StoredDigest(portion->code) != portion->stored)
        portion->replaced = true;
    return &*portion;
}

// Image mode keeps the picture that it was started with. Reading that picture again into its character renews the
// record, and anything else read into the character takes the picture's place there.
void NotePictureRead(int code, const std::optional<PicturePortion>& read) {
    ImageDefaults& defaults = CurrentImageDefaults();
    auto& portion = defaults.portion;
    if (read && SamePlace(read->source, defaults.picture) && (!portion || portion->code == code)) {
        portion = read;
        portion->stored = StoredDigest(code);
    } else if (portion && portion->code == code) {
        portion->replaced = true;
    }
}

// The same bytes as were read, or none after a message. A picture that another of the same size has replaced would
// otherwise take the portion in without a word.
std::optional<Bytes> ReadSourceAgain(const PicturePortion& portion) {
    File source(portion.source, OpenMode::Read);
    auto contents = source ? source.ReadAll() : std::nullopt;
    if (contents && DigestOf(*contents) == portion.digest)
        return contents;
    if (contents)
        ShowMessage("%s is no longer the picture that was read, so the edit cannot be put back into it.",
                    NameForMessage(portion.source));
    else
        ShowMessage("%s can no longer be read, so the edit cannot be put back into it.",
                    NameForMessage(portion.source));
    return std::nullopt;
}

const PicturePortion* PictureOf(int code) {
    const auto& portion = CurrentImageDefaults().portion;
    return portion && portion->code == code ? &*portion : nullptr;
}

// Every write to the picture's own file comes here, whatever its name says. The picture goes back whole, at its size
// and in the format in which it was read, or nothing is written and the file stays as it was.
Status WritePictureBack(PromptedFile& file, int code) {
    PicturePortion& portion = *CheckedPicture();
    const std::string name = NameForMessage(portion.source);
    if (portion.code != code) {
        ShowMessage("Character %s was not read from %s, and would take the place of the picture.  %s is left as it is.",
                    CharName(code), name, name);
        return Status::Abandoned;
    }
    if (portion.replaced) {
        ShowMessage(
            "Character %s no longer holds the picture that was read from %s, and would take its place.  %s is "
            "left as it is.",
            CharName(code), name, name);
        return Status::Abandoned;
    }
    if (portion.notWhole) {
        ShowMessage("%s cannot be written back whole: %s.  It is left as it is.", name, *portion.notWhole);
        return Status::Abandoned;
    }
    const auto held = PortionInChar(code, portion);
    if (!held)
        return Status::Abandoned;
    const EditedPortion& edited = *held;
    const bool all = portion.area == RectAt({}, portion.whole);
    if (edited.inkOutside &&
        !AskYesNo(all ? "Some ink lies outside the picture that was read, and is not part of it.\n/d4Write the "
                        "picture without it?"
                      : "Some ink lies outside the portion that was read, and is not part of the picture.\n/d4Write "
                        "the portion without it?"))
        return Status::Abandoned;
    // After every question, so that a picture put in its place meanwhile is not written over.
    const auto contents = ReadSourceAgain(portion);
    if (!contents)
        return Status::Abandoned;
    Status status = Status::Done;
    if (portion.type == ImageType::Pcx) {
        // A PCX is always read whole, so the edited dots are all of it.
        status = WriteAnnounced(file, EncodePcx(edited.dots), "paintbrush", code);
    } else {
        TiffInfo whole = TiffOpen(*contents);
        status = WriteTiffWithPortion(file, whole, {portion.area.x0, portion.area.y0}, edited.dots);
    }
    if (status != Status::Done || !file.Commit())
        return status != Status::Done ? status : Status::WriteError;
    portion.edited = false;
    return Status::Done;
}

}  // namespace

Status WriteImageFile(int code, const std::optional<std::string>& name) {
    const ReadChar character = ReadCharBitmap(code, Messages::Yes);
    const bool drawn = character.state == CharState::Ink || character.state == CharState::AdvanceOnly;
    // The picture's own character goes back even when all its ink has been erased.
    if (!drawn && !PictureOf(code))
        return Status::DoneBlank;
    std::string& lastName = CurrentImageDefaults().lastName;
    PromptedFile file = PromptOpenFile({.mode = name ? PROMPT_TRY_GIVEN : PROMPT_ASK,
                                        .prompt = Format("Enter a file to write %s to.", "image"),
                                        .defaultExtension = DefaultExtension(),
                                        .name = name.value_or(lastName.empty() ? DefaultName(code) : lastName),
                                        .access = FILE_WRITE,
                                        .picture = true});
    if (!file)
        return Status::Abandoned;
    const std::string chosen = file.Name();
    if (IsEditedPicture(chosen))
        return WritePictureBack(file, code);
    if (!drawn)
        return Status::DoneBlank;
    if (WriteCharImage(file, character, code) != Status::Done || !file.Commit())
        return Status::WriteError;
    if (!name)
        lastName = chosen;
    return Status::Done;
}

Status ReadImageFile(int code, const std::optional<std::string>& name) {
    const ReadImage image = AskAndReadImage(code, name);
    if (image.status == Status::ReadError && !image.told)
        ReportDiskReadError();
    if (image.status != Status::Done)
        return image.status;
    const Status status = StoreCharBitmap(code, image.character, WhenEmpty::Keep);
    if (Stored(status))
        NotePictureRead(code, image.portion);
    if (EditBuffer* open = FindEditBuffer(code); open && Stored(status))
        LoadEditBuffer(*open, code);
    return status;
}

Status WriteImageBack(int code) { return WriteImageFile(code, CurrentImageDefaults().picture); }

std::optional<int> PictureCharToWriteBack() {
    if (!ImageMode())
        return std::nullopt;
    const PicturePortion* portion = CheckedPicture();
    // An edit file or a new picture is the character itself, which may have been stored in the font on the way.
    if (!portion)
        return WorkingFont().modified ? std::optional(CurrentImageDefaults().pictureCode) : std::nullopt;
    const EditBuffer* open = FindWorkingCopy(portion->code);
    if (portion->edited || portion->replaced || (open && open->modified))
        return portion->code;
    return std::nullopt;
}

void NotePictureCharStored(const EditBuffer& buffer) {
    auto& portion = CurrentImageDefaults().portion;
    // Another buffer renumbered to the character is not the picture, and the font is then left to tell so.
    if (!portion || portion->code != buffer.code || portion->buffer != &buffer)
        return;
    if (buffer.HasInk())
        portion->storedColumn = portion->bufferColumn + buffer.ink.x0;
    portion->stored = StoredDigest(buffer.code);
    portion->edited = true;
}

void NotePictureCharOpened(const EditBuffer& buffer) {
    auto& portion = CurrentImageDefaults().portion;
    if (!portion)
        return;
    if (portion->code != buffer.code) {
        if (portion->buffer == &buffer)
            portion->buffer = nullptr;
        return;
    }
    portion->buffer = &buffer;
    portion->bufferColumn = portion->storedColumn;
    CheckedPicture();
}

void NotePictureCharShifted(const EditBuffer& buffer, int columns) {
    if (auto& portion = CurrentImageDefaults().portion; portion && portion->buffer == &buffer)
        portion->bufferColumn -= columns;
}

void NotePictureBufferFreed(const EditBuffer& buffer) {
    if (auto& portion = CurrentImageDefaults().portion; portion && portion->buffer == &buffer)
        portion->buffer = nullptr;
}

bool IsEditedPicture(std::string_view name) {
    const auto& portion = CurrentImageDefaults().portion;
    return ImageMode() && portion && SamePlace(name, portion->source);
}

void WriteImagesCommand(std::optional<int> defaultCode) {
    AskAndTransfer("Enter %s character to write an image file for", defaultCode, {WriteImageFile, "writing out"});
}

void ReadImagesCommand(std::optional<int> defaultCode) {
    std::vector<int> changed;
    const auto read = [&](int code, const std::optional<std::string>& name) {
        const Status status = ReadImageFile(code, name);
        if (Stored(status)) {
            WorkingFont().modified = true;
            changed.push_back(code);
        }
        return status;
    };
    AskAndTransfer("Enter %s character to read an image file for", defaultCode, {read, "reading in"});
    for (const int code : changed)
        if (EditBuffer* open = FindEditBuffer(code))
            RedrawViews(*open);
    if (!changed.empty())
        UpdateGuidelinesForRange(changed.front(), changed.back(), Redraw::Yes);
}
