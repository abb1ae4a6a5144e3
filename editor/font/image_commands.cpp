#include "editor/font/image_commands.h"

#include <functional>

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_commands.h"
#include "editor/characters/char_prompts.h"
#include "editor/font/image_readers.h"
#include "editor/font/working_font.h"
#include "editor/windows/guidelines.h"
#include "fontfiles/formats/edit_file.h"
#include "fontfiles/picture_files.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/file_prompt.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/prompts.h"
#include "framework/system/parsing.h"
#include "platform/names.h"

namespace {

std::string DefaultExtension() { return ExtensionForType(CurrentImageDefaults().type); }

std::string DefaultName(int code) { return Format("a%d%s", code, DefaultExtension()); }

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
            return ReadCharImage(*contents, *type, open ? open->BitmapSize() : LARGEST_BITMAP);
        }
        question.prompt = Format("%s is not a valid image file.  Try again", NameForMessage(file.Name()));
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

}  // namespace

Status WriteImageFile(int code, const std::optional<std::string>& name) {
    const ReadChar character = ReadCharBitmap(code, Messages::Yes);
    if (character.state != CharState::Ink && character.state != CharState::AdvanceOnly)
        return Status::DoneBlank;
    std::string& lastName = CurrentImageDefaults().lastName;
    PromptedFile file = PromptOpenFile({.mode = name ? PROMPT_TRY_GIVEN : PROMPT_ASK,
                                        .prompt = Format("Enter a file to write %s to.", "image"),
                                        .defaultExtension = DefaultExtension(),
                                        .name = name.value_or(lastName.empty() ? DefaultName(code) : lastName),
                                        .access = FILE_WRITE});
    if (!file)
        return Status::Abandoned;
    const std::string chosen = file.Name();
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
    if (EditBuffer* open = FindEditBuffer(code); open && Stored(status))
        LoadEditBuffer(*open, code);
    return status;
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
