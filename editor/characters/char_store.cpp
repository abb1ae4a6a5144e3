/*
 * Reads a character as rows of dots, from its open buffer or else from the font, and stores such
 * rows in the font as bands. A store converts the dots, appends the bands to the font's data and
 * only then replaces the table entry, so a failed write leaves the old character in place. When
 * the append fails, the font is compacted and the append tried once more. Bearings and advance are
 * converted on the way, so that left bearing, width and right bearing add up to the advance.
 */
#include "editor/characters/char_store.h"

#include <cstdint>
#include <utility>

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_names.h"
#include "editor/font/measures.h"
#include "editor/font/working_font.h"
#include "fontfiles/formats/bands.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"

namespace {

// The tallest bitmap, when it straddles bands.
constexpr int MOST_BANDS = LARGEST_BITMAP.height / BAND_ROWS + 1;
constexpr int BANDS_WORTH_A_COUNTER = 25;

CharState StateWithoutInk(int left, int right) {
    return left != 0 || right != 0 ? CharState::AdvanceOnly : CharState::Undefined;
}

ReadChar ReadFromBuffer(EditBuffer& buffer) {
    DotRows dots = CopyInkToRows(buffer);
    const Size size = dots.size;
    if (!buffer.HasInk())
        return {{{}, buffer.leftBearing, buffer.rightBearing},
                StateWithoutInk(buffer.leftBearing, buffer.rightBearing)};
    return {{std::move(dots), buffer.leftBearing, buffer.rightBearing, buffer.ink.y1 + BASELINE_FILE_ROW},
            CharState::Ink,
            size};
}

ReadChar ReadFromFont(const CharEntry& entry) {
    // An advance of 14 with a width of 10 and a left offset of 1 leaves a right bearing of 3. The
    // state starts as TooLarge, so that the early returns below hand back the size for the
    // message.
    ReadChar read{{{}, entry.leftOffset, entry.advance - entry.width - entry.leftOffset},
                  CharState::TooLarge,
                  {entry.width, BAND_ROWS * entry.bands}};
    // Without dots there is no width, so the right bearing takes it over: in the same example 13,
    // which keeps the advance at 14.
    const auto without = [&](CharState state) { return ReadChar{{{}, read.left, entry.advance - read.left}, state}; };
    const CharState blank = entry.advance != 0 ? CharState::AdvanceOnly : CharState::Undefined;
    if (!entry.HasBitmap())
        return without(blank);
    // Tested on the entry alone, before any bands are read. The height is tested again below,
    // because blank rows in the outer bands do not count.
    if (entry.bands > MOST_BANDS || entry.width > LARGEST_BITMAP.width)
        return read;
    const auto bands = ReadCharBands(entry);
    if (!bands)
        return without(CharState::ReadError);

    const DotRows all = BandsToRows(*bands, entry.width, entry.bands);
    const Rect ink = BitmapInkBox(ViewOf(all));
    if (ink.Empty())
        return without(blank);
    read.size.height = ink.Height();
    if (ink.Height() > LARGEST_BITMAP.height)
        return read;
    // Only blank rows above and below the ink are cut off. Blank columns stay, so the width and
    // the bearings from the entry still hold.
    const ByteView inkRows = ByteView(all.bytes).subspan(ink.y0 * all.Stride(), ink.Height() * all.Stride());
    read.dots = {read.size, {inkRows.begin(), inkRows.end()}};
    // Rows in the bitmap count downwards from the top, rows in the font upwards. With 8 rows to a
    // band, a highest band of 2 and 3 blank rows above the ink, the top row is 24 - 1 - 3 = 20.
    read.topRow = BAND_ROWS * (entry.HighestBand() + 1) - 1 - ink.y0;
    read.state = CharState::Ink;
    return read;
}

// None when a measure is beyond what a font can hold, as those from a picture file may be.
std::optional<BandedChar> ToBands(const CharBitmap& character) {
    for (const int measure : {character.left, character.right, character.dots.Empty() ? 0 : character.topRow})
        if (measure < -UINT16_MAX || measure > UINT16_MAX)
            return std::nullopt;
    const int width = character.dots.Empty() ? 0 : character.dots.size.width;
    // Takes off the offset that ReadFromBuffer and ReadFromFont have in their top row, which
    // leaves the height above the baseline.
    const int top = character.dots.Empty() ? 0 : character.topRow - BASELINE_FILE_ROW;
    return CharToBands({character.dots, character.left, top, character.left + width + character.right});
}

std::optional<uint32_t> Append(const BandedChar& banded) {
    const int bands = banded.entry.bands;
    if (bands <= BANDS_WORTH_A_COUNTER)
        return WriteCharBands(banded.data);
    const auto progress =
        ProgressOpen(Format("\n/cSaving bitmap .../c\n/d4/c%d rows to do/c\n", bands), "", " Reading row *");
    const auto position = WriteCharBands(banded.data);
    ProgressUpdate(bands);
    return position;
}

// The character's old bands are kept through the compaction: they are all that is left if the second try fails too.
std::optional<uint32_t> AppendAfterCompacting(const BandedChar& banded) {
    ShowMessage("Could not save character in working font.\n/d4Will remove unused space and try again");
    const auto shown = DialogShow();
    DialogSetText("\n/cRemoving unneeded space .../c");
    return CompactWorkingFont() == Status::Done ? Append(banded) : std::nullopt;
}

}  // namespace

ReadChar ReadCharBitmap(int code, Messages messages) {
    // Unsaved work in a buffer wins over the font, but a blank that stands in for an unreadable
    // character does not, so that the stored one is still found.
    EditBuffer* open = FindWorkingCopy(code);
    ReadChar read = open ? ReadFromBuffer(*open) : ReadFromFont(WorkingFont().Table()[code]);
    if (messages == Messages::No)
        return read;
    if (read.state == CharState::Undefined)
        ShowMessage("Character %s is not defined in font", CharName(code));
    else if (read.state == CharState::TooLarge)
        ShowMessage("Character image is %d by %d, which is too large to read", read.size.width, read.size.height);
    else if (read.state == CharState::ReadError)
        ReportDiskReadError();
    return read;
}

// Passes over the open buffers, so unsaved changes are not seen.
ReadChar ReadStoredChar(int code) { return ReadFromFont(WorkingFont().Table()[code]); }

Status StoreCharBitmap(int code, const CharBitmap& character, WhenEmpty whenEmpty) {
    FontSlot& font = WorkingFont().Slot();
    // With neither ink nor bearings there is nothing to store. Unless the caller asks for
    // Undefine, the old entry stays, and the status is the same in both cases.
    if (character.dots.Empty() && character.left == 0 && character.right == 0) {
        if (whenEmpty == WhenEmpty::Undefine)
            font.table[code] = {};
        return Status::DoneOtherwise;
    }
    auto banded = ToBands(character);
    if (!banded) {
        ShowMessageWithBeep("Character %s lies too far from its origin to be kept in a font.", CharName(code));
        return Status::Abandoned;
    }
    // A character that is only an advance, such as a space, has no bands to write, so its entry is
    // complete already.
    if (character.dots.Empty()) {
        font.table[code] = banded->entry;
        return Status::DoneBlank;
    }

    auto position = Append(*banded);
    if (!position)
        position = AppendAfterCompacting(*banded);
    if (!position)
        return Status::WriteError;
    // The entry gets its position only now, when the bands are known to be written.
    banded->entry.data = *position;
    font.table[code] = banded->entry;
    UpdateBandExtents(font, banded->entry);
    return Status::Done;
}
