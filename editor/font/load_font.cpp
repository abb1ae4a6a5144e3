/*
 * Replaces the working font with one from a file, or with a blank one. LoadFont offers to save the
 * old font, has a file chosen, copies it into the work file and then refreshes the status text and
 * the edit buffers. A font that has to be converted is written out anew, while others are copied
 * byte for byte. The state shared by the steps is WorkingFont(), which is made blank before the
 * copy and takes on the new name and attributes after it, so that a failed copy leaves a blank
 * font and not a mixture of two.
 */
#include "editor/font/load_font.h"

#include <algorithm>

#include "editor/characters/buffer_table.h"
#include "editor/font/font_format.h"
#include "editor/font/measures.h"
#include "editor/font/save_font.h"
#include "editor/shell/desktop.h"
#include "editor/windows/guidelines.h"
#include "fontfiles/formats/file_name_attributes.h"
#include "fontfiles/formats/house_font.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/file_prompt.h"
#include "framework/dialogs/messages.h"
#include "framework/hooks.h"
#include "framework/system/disk.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

// A blank font has the attributes that this name would give it.
constexpr std::string_view BLANK_FONT_NAME = "vemo12.fon";
constexpr int BLANK_FONT_BLANK_DOTS = 7;
// Added to the size of the font when a drive is looked for, so even a blank font of size 0 asks
// for 100 bytes.
constexpr int SPARE_WORK_BYTES = 100;

// The commentary and the character table must be in place before this is called, as both are read
// here.
void SetLoadedFontAttributes(std::string_view name) {
    EditedFont& font = WorkingFont();
    // Assigns the whole structure, so that nothing of an earlier font's extras stays behind.
    font.extras = {.trailingBytes = font.commentary};
    SoftParamsOfFileName(ORIENTATION_PORTRAIT, UppercaseString(FileNamePart(name)), font.set);
    // Set after the parameters taken from the name, so that the characters in the table decide the
    // symbol set.
    font.set.hp.symbolSet = HasHighChars(font.Table()) ? SYMBOL_SET_ROMAN_8 : SYMBOL_SET_7_BIT;
}

// It has no work file until a character is stored.
void BecomeBlankFont() {
    RemoveWorkingFont();
    EditedFont& font = WorkingFont();
    font.name.clear();
    font.savedExtension.clear();
    // Cleared before SetLoadedFontAttributes below, which would otherwise copy the old font's
    // commentary into the new extras.
    font.commentary.clear();
    font.format = FontFormat::None;
    font.modified = false;
    font.Slot().blankTop = font.Slot().blankBottom = BLANK_FONT_BLANK_DOTS;
    SetLoadedFontAttributes(BLANK_FONT_NAME);
}

// False when the user knows of no drive with room, or after a message.
bool StartWorkingFile(int64_t size) {
    // A reference, so the choice made below is stored in the font. It keeps its old value when no
    // drive is found.
    char& workingDrive = WorkingFont().workingDrive;
    const auto drive = ChooseDriveWithSpace(size + SPARE_WORK_BYTES, workingDrive);
    if (!drive)
        return false;
    workingDrive = *drive;
    if (CreateWorkingFile())
        return true;
    ShowMessageWithBeep(
        "No working file can be made in this folder, so no font can be edited.\n/d4Start GLYD in a folder that you can "
        "write to, or name one in TMP.");
    return false;
}

// The work file's mark stays in place of the font's first bytes as they are written, here and for a converted font, so
// that an editor killed meanwhile leaves a file that the next one knows for a work file.
bool CopyHouseFontToWorking(const FontSource& source, const CharTable& table) {
    File& work = WorkingFont().Slot().file;
    // The copy by blocks is the fallback for when the shell cannot do it. Both are given the size
    // of the mark, so that neither writes over it.
    if (!ShellCopyFile(source.name, work, WorkingMarkSize()))
        CopyFileBlocks(work, File(source.name, OpenMode::Read), WorkingMarkSize());
    // The table was read some time ago, and fits no file that has changed since.
    return work.ReadAll() == WithWorkingMark(source.bytes) && AdoptWorkingFile(table);
}

bool WriteConvertedFontToWorking(const BandedFont& font) {
    Bytes header;
    WriteHouseHeader(header,
                     {.commentary = font.commentary, .blankTop = font.blankTop, .blankBottom = font.blankBottom},
                     font.table);
    // The loaded font is const, and the offsets are assigned in a copy of its table. The header
    // above was made from the table as it was loaded.
    CharTable table = font.table;
    AssignDataOffsets(table, DefinedCharCount(table), static_cast<int>(font.commentary.size()) + 1);
    File& work = WorkingFont().Slot().file;
    // The character data follow directly on the header, at the offset that equals its size. A
    // write that fails stops the chain before the file is adopted.
    return work.WriteAt(0, WithWorkingMark(header)) && work.WriteAt(std::ssize(header), font.bytes) &&
           AdoptWorkingFile(table);
}

// Called once the work file holds the font.
void TakeOnFont(const FontSource& source, const BandedFont& loaded) {
    EditedFont& font = WorkingFont();
    font.name = source.name;
    font.savedExtension = FontExtension(source.name);
    font.commentary = loaded.commentary;
    font.Slot().blankTop = loaded.blankTop;
    font.Slot().blankBottom = loaded.blankBottom;
    // Comes after the two blank bands have been set on the slot.
    FitBandExtents(font.Slot());
    // An HP font brings its own attributes with it. For the rest they are worked out from the file
    // name, and this needs the commentary set above.
    if (IsHpFormat(source.format)) {
        font.set.hp = loaded.hp;
        font.extras = loaded.extras;
    } else {
        SetLoadedFontAttributes(source.name);
    }
}

Status MakeWorkingCopy(const FontSource& source) {
    // No format stands for a new font, which is what the name "nul" leads to.
    if (source.format == FontFormat::None) {
        BecomeBlankFont();
        StartWorkingFile(0);
        return Status::Done;
    }
    // The source is read while the old font still stands, but the old font goes next whatever came
    // of the reading. That is why an abandoned load answers DoneBlank: the user is left with a
    // blank font, not the former one.
    const LoadedFont loaded = ReadFontSource(source);
    BecomeBlankFont();
    if (loaded.status != Status::Done)
        return loaded.status == Status::Abandoned ? Status::DoneBlank : loaded.status;

    // Room is asked for the larger of the two forms: a file of 5000 bytes that converts to 8000
    // needs 8000, plus the spare 100. Nothing is copied when no work file could be started.
    const bool copied =
        StartWorkingFile(std::max(std::ssize(source.bytes), std::ssize(loaded.bytes))) &&
        (loaded.converted ? WriteConvertedFontToWorking(loaded) : CopyHouseFontToWorking(source, loaded.table));
    if (copied) {
        TakeOnFont(source, loaded);
    } else {
        BecomeBlankFont();
        ShowMessage(
            "Was not able to make working copy of font.\n/d4Therefore, you will have a blank font to work with.");
    }
    // Must follow BecomeBlankFont, which resets the format. It is set after a failed copy too.
    WorkingFont().format = source.format;
    return copied ? Status::Done : Status::DoneBlank;
}

// Done when the load may go on.
Status OfferToSave(LoadOccasion occasion) {
    const bool fromMenu = occasion == LoadOccasion::Menu;
    const Status status = SaveFont(fromMenu ? SaveOccasion::BeforeLoad : SaveOccasion::BeforeStartUpLoad);
    // The question is put only after a write error in a load from the menu. Any other status goes
    // back as it is, and all but Done stop the load.
    const bool loadAnyway =
        status == Status::WriteError && fromMenu &&
        AskYesNo("Disk space ran out while trying to save current font.\n/d4Do you wish to load a new one anyway?");
    return loadAnyway ? Status::Done : status;
}

std::optional<FontSource> ChooseFont(LoadOccasion occasion, const std::optional<std::string>& name) {
    // Accepted in upper or lower case, and answered without a prompt. At start-up "nul" is also
    // the default, so that Enter alone creates a new font, while the menu offers a pattern with
    // the default extension.
    if (name && EqualsIgnoringCase(*name, "nul"))
        return FontSource{};
    const std::string prompt = "/d2Enter a font to edit";
    if (occasion == LoadOccasion::StartUp)
        return OpenFontFile(prompt + "\n/d2Press ENTER to create a new font.", name, "nul", true);
    return OpenFontFile(prompt, name, '*' + DefaultFontExtension(), true);
}

}  // namespace

Status LoadFont(LoadOccasion occasion, const std::optional<std::string>& name) {
    Status status;
    {
        const auto dialog = BeginDialog();
        // This return and the next come before the working font is replaced, so giving up keeps
        // it.
        if (status = OfferToSave(occasion); status != Status::Done)
            return status;
        const auto source = ChooseFont(occasion, name);
        if (!source)
            return Status::Abandoned;
        DialogSetText(
            Format("\n\n/l2Loading %s Font .../l0", IsHpFormat(source->format) ? "HP Soft" : "Kestrevon Format"));
        status = MakeWorkingCopy(*source);
        SetGuidelines(Redraw::No);
    }
    // The dialog has been closed by the end of the block above. These steps run whatever
    // MakeWorkingCopy answered, because even a failure has put a blank font in place of the old
    // one, and the buffers must not go on showing its characters.
    ShowStatusText(WorkingFont().name);
    DefaultSizeFromFont();
    ReloadEditBuffers(0, CHAR_CODES - 1);
    return status;
}

// Gives no value when the user gives up, an empty source for "nul", and otherwise a file whose
// format was recognised, together with its bytes.
std::optional<FontSource> OpenFontFile(std::string_view prompt, const std::optional<std::string>& givenName,
                                       std::string_view defaultName, bool toEdit) {
    const auto shown = DialogShow();
    FileQuestion question{.mode = givenName ? PROMPT_TRY_GIVEN : PROMPT_ASK,
                          .prompt = std::string(prompt),
                          .defaultExtension = DefaultFontExtension(),
                          .name = givenName.value_or(std::string(defaultName)),
                          .search = SEARCH_FONT};
    // Each further round asks, starting from the default name; otherwise a given name that was
    // refused would be tried again without end. The continue below passes through here too.
    for (;; question.mode = PROMPT_ASK, question.name = defaultName) {
        PromptedFile file = PromptOpenFile(question);
        if (!file)
            return file.nul ? std::optional(FontSource{}) : std::nullopt;
        // A work file is refused when it would be edited; for other uses it goes on to the format
        // check.
        if (toEdit && IsWorkFile(file.Name())) {
            question.prompt = WorkFileRefusal(file.Name());
            continue;
        }
        DialogSetText("\n\n\n/cChecking font file .../c");
        auto bytes = file.ReadAll();
        // After a read error the prompt stays as it was, while an unknown format puts its reason
        // into the next prompt.
        if (!bytes)
            ReportDiskReadError();
        else if (const auto format = DetectFontFormat(*bytes, file.Name()))
            return FontSource{file.Name(), *format, std::move(*bytes)};
        else
            question.prompt = Format("%s is not a valid font file.", NameForMessage(file.Name()));
    }
}

LoadedFont ReadFontSource(const FontSource& source) {
    // Whatever is not HP goes to the house reader, so a source without a format must be dealt with
    // beforehand, as MakeWorkingCopy does.
    return IsHpFormat(source.format) ? LoadSoftFont(source.bytes) : LoadHouseFont(source.bytes);
}
