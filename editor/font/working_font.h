// The font being edited. No font file is ever edited in place: its bands are copied to a work file, which slot 0 of the
// font set holds open, and changed characters are added at that file's end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fontfiles/banded_font.h"
#include "framework/system/status.h"

enum class FontFormat { HpPortrait = 1, House = 2, HpLandscape = 3, None = 1000 };

struct EditedFont {
    FontSet set;
    std::string name;            // empty for a new font
    std::string savedExtension;  // of the font loaded last, without its dot
    FontFormat format = FontFormat::None;
    bool modified = false;  // the work file holds changes that no font file has
    std::string commentary;
    HpHeaderExtras extras;
    char workingDrive = 'c';

    FontSlot& Slot() { return set.slots[0]; }
    CharTable& Table() { return Slot().table; }
};

EditedFont& WorkingFont();

// For start-up: an empty font set without a work file. False when there is no memory.
[[nodiscard]] bool InitWorkingFont(int printerModel);
// Deletes the work file, and with it every character.
void RemoveWorkingFont();
// A work file that holds nothing but its mark: on the working drive or, when no file can be made there, in the folder
// that TMP names. A file that the editor did not make is never taken over, only the work file of one that has ended.
[[nodiscard]] bool CreateWorkingFile();
// Whether a name leads to the work file, or to its usual place on the working drive, where it may yet be made.
bool IsWorkingFontFile(std::string_view name);
// A house font's bytes as the work file holds them: its mark stands in for the first ones, the signature among them.
Bytes WithWorkingMark(Bytes font);
// The bytes at the head of the work file that are its mark, from the moment it is made.
int64_t WorkingMarkSize();
// Takes on the house font that has been written to the work file, and spoils its signature so that the file is never
// taken for a font. The table's positions are the file's.
[[nodiscard]] bool AdoptWorkingFile(const CharTable& table);

// A character's bands, lowest first; none when the work file cannot be read.
std::optional<Bytes> ReadCharBands(const CharEntry& entry);
// Adds bands at the end of the work file and gives where they lie; none when they could not be written.
std::optional<uint32_t> WriteCharBands(ByteView bands);
// Squeezes out the bands that no entry refers to. Done when that freed space, DoneBlank when there was none to free.
// Whatever fails, every entry still finds its bands.
Status CompactWorkingFont();
// For readers that go to the work file themselves: makes up for a compaction that failed. False when it fails again.
[[nodiscard]] bool CompleteWorkingFile();
