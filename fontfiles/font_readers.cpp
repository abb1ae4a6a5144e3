/*
 * Turns the bytes of a house font or a soft font into the editor's one-pass bands. A house font
 * that already has this layout is taken over whole; others are decoded and banded again, character
 * by character. Soft fonts give their header's attributes first and then their characters. A
 * character that cannot be placed, or a lack of memory, ends the loading with a message and an
 * empty font, so callers must look at the status before using the result.
 */
#include "fontfiles/font_readers.h"

#include <algorithm>

#include "fontfiles/formats/house_font.h"
#include "fontfiles/formats/soft_char.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"
#include "framework/raster/bitmap.h"
#include "platform/memory.h"

namespace {

constexpr int LAST_COMMENTARY_CHAR = 176;

// The font is left empty, so nothing half converted gets out.
LoadedFont Failed(Status status) { return {{}, status}; }

LoadedFont RefuseChar(int code) {
    ShowMessageWithBeep("Character %d is too large, or lies too far from its origin, to be kept in a font.", code);
    return Failed(Status::Abandoned);
}

LoadedFont RefuseForMemory() {
    ShowMessage("Not enough memory to convert this font");
    return Failed(Status::Abandoned);
}

// Blank columns stay, as only rows are cut. A character without ink keeps its left offset and
// advance but loses its dots.
PlacedChar WithoutBlankRows(const PlacedChar& character) {
    const DotRows& dots = character.dots;
    const Rect ink = BitmapInkBox({dots.bytes, dots.size});
    return ink.Empty() ? PlacedChar{.left = character.left, .advance = character.advance}
                       : RowsOfChar(character, ink.y0, ink.Height());
}

// The blank dots of the file count in its own bands, so they are measured anew.
LoadedFont ConvertHouseFont(ByteView file, const HouseFontFile& house) {
    constexpr BandLayout LAYOUT;
    if (!MemoryGranted(file.size()))
        return RefuseForMemory();
    LoadedFont font;
    std::optional<int> top, bottom;
    for (int code = 0; code < CHAR_CODES; ++code) {
        if (!house.table[code].Defined())
            continue;
        // Blank rows are cut before banding, so that they don't take up bands of their own.
        const PlacedChar character = WithoutBlankRows(ReadHouseChar(file, house, code));
        const auto banded = CharToBands(character);
        if (!banded)
            return RefuseChar(code);
        font.Add(code, banded->entry, banded->data);
        if (!character.dots.Empty()) {
            // Rows count upward, so the top is the greatest and the bottom the least. The first
            // character with dots sets both, whatever their sign.
            top = std::max(top.value_or(character.top), character.top);
            bottom = std::min(bottom.value_or(character.Bottom()), character.Bottom());
        }
    }
    // The blank rows between the outermost ink and the edge of its band: ink up to row 21 in a
    // band whose top row is 23 gives 2. A font without ink keeps zeros.
    if (top && bottom) {
        font.blankTop = LAYOUT.TopRow(LAYOUT.BandOf(*top)) - *top;
        font.blankBottom = *bottom - LAYOUT.BottomRow(LAYOUT.BandOf(*bottom));
    }
    return font;
}

// The bytes include the file's header, because the table's positions count from the start of the
// file. The final false marks the font as not converted.
LoadedFont HouseFontAsItIs(ByteView file, const HouseFontFile& house) {
    return {{.table = house.table,
             .bytes = {file.begin(), file.end()},
             .blankTop = house.header.blankTop,
             .blankBottom = house.header.blankBottom},
            Status::Done,
            false};
}

HpAttributes AttributesOfHeader(const SoftFontHeader& header) {
    return {.style = int16_t(header.style),
            .strokeWeight = int16_t(header.strokeWeight),
            .typeface = int16_t(header.typeface),
            .height = int16_t(header.height),
            .heightExtended = int16_t(header.heightExtended),
            .orientation = int16_t(header.orientation),
            .spacing = int16_t(header.spacing),
            .symbolSet = int16_t(header.symbolSet),
            .serifStyle = int16_t(header.serifStyle),
            .underlineDistance = int16_t(header.underlineDistance),
            .underlineHeight = int16_t(header.underlineHeight),
            .textHeight = int16_t(header.textHeight),
            .textWidth = int16_t(header.textWidth)};
}

std::string CommentaryOfText(std::string text) {
    // The unsigned parameter makes codes above 127 compare as large values, not as negative ones.
    // Filtering comes before cutting, so dropped characters don't use up the length.
    std::erase_if(text, [](unsigned char c) { return c < ' ' || c > LAST_COMMENTARY_CHAR; });
    return text.substr(0, LONGEST_COMMENTARY);
}

LoadedFont LoadSoftFontInfo(const SoftFontHeader& header) {
    LoadedFont font{{.commentary = CommentaryOfText(header.extras.trailingBytes),
                     .hp = AttributesOfHeader(header),
                     .extras = header.extras}};
    // Rounded to the nearest dot: a pitch of 121 quarter dots gives 30, and 122 gives 31.
    font.table[SPACE_CODE].advance = int16_t((header.pitch + QUARTERS_PER_DOT / 2) / QUARTERS_PER_DOT);
    return font;
}

// The most blank rows that a character has on one side. They count for the font only when its sample is the first to
// have that many; otherwise the font has a whole band of them.
struct MostBlankRows {
    int sampleCode;
    int rows = 0, code = -1;

    void Note(int charRows, int charCode) {
        // A tie keeps the earlier code. If '!' and 'A' both have 3 blank rows, the code stays that
        // of '!', and ForFont gives a whole band for the sample 'A'.
        if (charRows > rows)
            *this = {sampleCode, charRows, charCode};
    }
    // With no blank rows noted the code is still -1, which also gives a whole band.
    int ForFont() const { return code == sampleCode ? rows : BAND_ROWS; }
};

LoadedFont ConvertSoftFont(const SoftFontFile& soft) {
    LoadedFont font = LoadSoftFontInfo(soft.header);
    MostBlankRows above{'A'}, below{'p'};
    const auto progress = ProgressOpen("\n\n/cWriting characters to/c\n/ctemporary file/c", "", "Writing character *");
    for (int code = 0; code < CHAR_CODES; ++code) {
        // The space has its advance from the pitch already, so a block for it is passed over.
        if (code == SPACE_CODE || !soft.chars[code])
            continue;
        ProgressUpdate(code);
        const SoftChar& character = *soft.chars[code];
        // Nothing to draw: only the advance is kept, cut to whole dots, and no bytes are added.
        if (character.raster.Empty() || IsAdvanceOnly(character)) {
            font.table[code].advance = int16_t(character.descriptor.deltaX / QUARTERS_PER_DOT);
            continue;
        }
        const auto placement = PlaceSoftChar(character);
        if (!placement)
            return RefuseChar(code);
        // Asks for the total that the bands will have with this character, before they are made.
        if (!MemoryGranted(font.bytes.size() + placement->entry.DataSize()))
            return RefuseForMemory();
        // Add takes the current end of the bytes as the entry's position, so entry and bands must
        // go in together.
        font.Add(code, placement->entry, SoftRasterToBands(character, *placement));
        above.Note(placement->blankTop, code);
        below.Note(placement->blankBottom, code);
    }
    font.blankTop = above.ForFont();
    font.blankBottom = below.ForFont();
    return font;
}

}  // namespace

LoadedFont LoadHouseFont(ByteView file) {
    const auto house = ReadHouseHeader(file);
    if (!house)
        return Failed(Status::ReadError);
    // The warning appears only for another version, and any answer but abort goes on loading.
    if (house->header.version != HOUSE_VERSION_LASER &&
        ShowWarning("This font is not compatible with this version of this program.\n/d2Abort to stop loading and have "
                    "a blank font.") == EV_ABORT)
        return Failed(Status::Abandoned);

    // The layout decides here, not the version, so a font of another version with the same bands
    // is not converted.
    LoadedFont font = house->Layout() == BandLayout{} ? HouseFontAsItIs(file, *house) : ConvertHouseFont(file, *house);
    // Set here for both ways of loading, neither of which fills it in.
    font.commentary = house->header.commentary.substr(0, LONGEST_COMMENTARY);
    return font;
}

LoadedFont LoadSoftFont(ByteView file) {
    const SoftFontFile soft = ReadSoftFont(file);
    if (soft.fault == SoftFontFault::None && soft.CharCount() > 0)
        return ConvertSoftFont(soft);
    // The user has been told the reason, so this counts as abandoned. Damaged files and fonts
    // without characters end as read errors below.
    if (soft.fault == SoftFontFault::Unsupported) {
        ShowMessage("Error: can't read SoftFont info.\n/d4Its characters are not plain bitmaps.");
        return Failed(Status::Abandoned);
    }
    ShowMessage("Error: can't read SoftFont info.\n");
    return Failed(Status::ReadError);
}
