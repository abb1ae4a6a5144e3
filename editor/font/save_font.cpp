/*
 * Saves the working font to a file the user names, as a house font or as an HP soft font. SaveFont
 * settles whether to save, stores the open edit buffers in the font, asks for file and format, and
 * hands over to WriteFontAs. Both formats are written from a complete copy that ReadWorkingFont
 * makes in memory, so an unreadable character stops the save before the writer starts. The HP path
 * also adjusts attributes of the working font itself, and those adjustments stay even when the
 * save is then abandoned.
 */
#include "editor/font/save_font.h"

#include <algorithm>

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_names.h"
#include "editor/font/attributes.h"
#include "editor/font/font_format.h"
#include "editor/font/measures.h"
#include "editor/shell/life_cycle.h"
#include "fontfiles/font_writers.h"
#include "fontfiles/formats/house_font.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/file_prompt.h"
#include "framework/dialogs/messages.h"
#include "framework/system/disk.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr int LAST_HIGH_CONTROL_CODE = 159;

// Of its house font file.
int64_t EstimateFontSize(EditedFont& font) {
    // The format is chosen only after the file, so this size serves for the disk check of an HP
    // font too.
    int64_t size = HouseHeaderSize(DefinedCharCount(font.Table()), static_cast<int>(font.commentary.size()) + 1);
    for (const CharEntry& entry : font.Table())
        size += entry.DataSize();
    return size;
}

std::optional<BandedFont> ReadWorkingFont() {
    EditedFont& working = WorkingFont();
    BandedFont font{.commentary = working.commentary,
                    .blankTop = working.Slot().blankTop,
                    .blankBottom = working.Slot().blankBottom,
                    .hp = working.set.hp,
                    .extras = {working.extras.extraBytes, working.commentary}};
    for (int code = 0; code < CHAR_CODES; ++code) {
        const CharEntry& entry = working.Table()[code];
        const auto bands = ReadCharBands(entry);
        // One unreadable character fails the whole font instead of being left out. An entry
        // without data is no failure: it reads as empty bands.
        if (!bands)
            return std::nullopt;
        font.Add(code, entry, *bands);
    }
    return font;
}

Status WriteHouseFormat(File& file) {
    const auto font = ReadWorkingFont();
    return font ? SaveHouseFont(*font, file) : Status::ReadError;
}

PrinterSeries SeriesOfProfile() {
    // Only the start of the name counts, in any case: "LaserJetIID" is Series II, and every name
    // that does not begin so is taken for a LaserJet Plus.
    return LowercaseString(CurrentPrinterProfile().printerName).starts_with("laserjetii") ? PrinterSeries::SeriesII
                                                                                          : PrinterSeries::LaserJetPlus;
}

void CheckFixedSpacing(const CharTable& table, PrinterSeries series) {
    const HpAttributes& hp = WorkingFont().set.hp;
    if (hp.spacing == SPACING_FIXED && !IsFixedPitch(table))
        AskToggleSpacing(
            "Characters in the working font do not have equal width, but the font is marked as FIXED?  This can cause "
            "problems in downloading.  Do you wish to change to PROPORTIONAL?");
    // Finds the first character with a negative left offset; its place in the table is the code
    // named in the question.
    const auto overhanging = std::ranges::find_if(table, [](const CharEntry& entry) { return entry.leftOffset < 0; });
    // The spacing is read again through the reference, so if the question above changed it to
    // proportional, this one is not asked.
    if (hp.spacing == SPACING_FIXED && series == PrinterSeries::LaserJetPlus && overhanging != table.end())
        AskToggleSpacing(
            Format("Character %s has a negative left margin, and will not print in a fixed width font.  Do you wish to "
                   "change to proportional?",
                   CharName(static_cast<int>(overhanging - table.begin()))));
}

// The series to write for.
PrinterSeries CheckControlCodes(const CharTable& table, PrinterSeries series) {
    // Series II needs neither check below, since the control codes matter only for the older
    // series.
    if (series == PrinterSeries::SeriesII)
        return series;
    // Yes raises the series for this save only, through the return value; the printer profile is
    // not changed.
    if (CountDefinedChars(table, 0, SPACE_CODE - 1) > 0 &&
        AskYesNo("There are characters in the range 00 to 31 which will not be saved unless you save the font as a "
                 "Series II font.\n/d2Do you wish to change to Series II format?",
                 true))
        return PrinterSeries::SeriesII;
    // This is only a warning: the series stays, and the save goes on.
    if (CountDefinedChars(table, FIRST_HIGH_CODE, LAST_HIGH_CONTROL_CODE) > 0)
        ShowWarning(
            "There are characters in the range 128 to 159 which will not download on the HP LaserJet.  They are being "
            "saved anyway.");
    return series;
}

Status WriteHpFont(File& file, FontFormat format) {
    const CharTable& table = WorkingFont().Table();
    HpAttributes& hp = WorkingFont().set.hp;
    CheckFixedSpacing(table, SeriesOfProfile());
    // The attributes are set in the working font, and must be settled before ReadWorkingFont
    // copies them into the font to be written.
    hp.orientation = format == FontFormat::HpLandscape ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT;
    // A 7-bit symbol set has no place for high codes, so a font that defines some is moved to
    // Roman-8.
    if (hp.symbolSet == SYMBOL_SET_7_BIT && HasHighChars(table))
        hp.symbolSet = SYMBOL_SET_ROMAN_8;
    if (table[SPACE_CODE].HasBitmap() &&
        !AskYesNo(
            "Ink is defined in the space character.  This work will be lost if you save the font as a Soft Font.  "
            "Do you wish to continue?"))
        return Status::Abandoned;
    const PrinterSeries series = CheckControlCodes(table, SeriesOfProfile());

    auto font = ReadWorkingFont();
    if (!font)
        return Status::ReadError;
    // The average goes into the copy only; the working font's space keeps its advance of 0. With
    // advances adding up to 2400 over 100 defined characters, the space gets 24.
    if (table[SPACE_CODE].advance == 0)
        font->table[SPACE_CODE].advance = static_cast<int16_t>(AverageAdvance(table));
    return SaveSoftFont(*font, file, FileNamePart(file.Name()), series);
}

// A name that leads to no format gives a house font.
Status WriteFontAs(File& file, FontFormat format) {
    // Merging only widens the extents, so after wide characters were replaced they may exceed what
    // the table needs. They are fitted here, before either format is written.
    FitBandExtents(WorkingFont().Slot());
    const Status status = IsHpFormat(format) ? WriteHpFont(file, format) : WriteHouseFormat(file);
    // An abandoned or failed save leaves the flag alone, so the font still counts as modified.
    if (status == Status::Done)
        WorkingFont().modified = false;
    return status;
}

Reply AskToSave() {
    const std::string& name = WorkingFont().name;
    return AskYesNoOrAbort(Format(
        "/cSAVE FONT/c\n/d4Changes have been made to %s\n/d4Do you wish to save them as a font?  (Press ESC to cancel)",
        name.empty() ? "current font" : NameForMessage(name)));
}

// Asks until the user names a place with room; false when the user gives up.
PromptedFile AskSaveFile() {
    for (;;) {
        PromptedFile file = PromptOpenFile({.prompt = "/cSAVE FONT/c\n\nEnter name to save font as",
                                            .defaultExtension = DefaultFontExtension(),
                                            .name = WorkingFont().name,
                                            .access = FILE_WRITE,
                                            .search = SEARCH_FONT});
        // Too little room leads back to the prompt, where another place can be named; only a
        // missing file ends the loop without one.
        if (!file || EnsureDiskSpace(EstimateFontSize(WorkingFont()), file.Name()))
            return file;
    }
}

FontFormat ChooseSaveFormat(std::string_view name) {
    // The extension decides when the font has no format yet or already has that one. Otherwise the
    // user is asked, and No keeps the current format under the name just given, whatever its
    // extension.
    const FontFormat current = WorkingFont().format, named = FormatFromExtension(name);
    const bool agreed = current == FontFormat::None || current == named ||
                        AskYesNo(Format("/cSAVE FONT/c\n/d4Is it OK to change from %s to %s?", FontFormatName(current),
                                        FontFormatName(named)));
    return agreed ? named : current;
}

}  // namespace

Status SaveFont(SaveOccasion occasion) {
    if (occasion != SaveOccasion::Command && UnsavedWork().kind == Unsaved::Nothing)
        return Status::Done;
    const auto dialog = BeginDialog();
    // Only BeforeLoad asks. No gives Done, so the caller can go on as after a save, while Esc
    // gives Abandoned.
    if (const Reply reply = occasion == SaveOccasion::BeforeLoad ? AskToSave() : Reply::Yes; reply != Reply::Yes)
        return reply == Reply::No ? Status::Done : Status::Abandoned;
    // The character that could not be saved has been reported; the caller adds the disk's report only when it was full.
    if (const Status saved = SaveAllEditBuffers(); !Succeeded(saved))
        return saved;

    // Comes after the edit buffers are saved, because the size estimate reads the table and must
    // count their bitmaps.
    PromptedFile file = AskSaveFile();
    if (!file)
        return Status::Abandoned;
    const FontFormat format = ChooseSaveFormat(file.Name());
    DialogSetText("\n\n/cSaving font .../c");
    return WriteFontAs(file, format);
}
