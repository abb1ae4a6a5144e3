/*
 * Writes a banded font as a house font or as an HP soft font. Both ways build the whole file in
 * memory and pass it to FinishFontFile at the end, so a font that is refused never reaches the
 * file. For a soft font the header is made first, from the entries alone, and the characters
 * follow in order of their codes. The printer series runs through these steps: it affects the font
 * type, the cell, the padding of rasters and which codes are written.
 */
#include "fontfiles/font_writers.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>

#include "fontfiles/formats/house_font.h"
#include "fontfiles/formats/soft_char.h"
#include "framework/dialogs/console_output.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"
#include "platform/memory.h"

namespace {

constexpr int HIGH_CONTROL_CODES = 32;
// In quarter dots, like the pitch it is compared with.
constexpr int LEAST_PITCH = 2;
constexpr int BLANK_CHAR_WIDTH = 8;
constexpr int LARGEST_PLUS_CHAR = 128;

Status FinishFontFile(File& file, ByteView bytes) {
    // Commits only after a complete write; a failure of either is a write error.
    return file.Write(bytes) && file.Commit() ? Status::Done : Status::WriteError;
}

struct CodeSpan {
    int first = 0, last = 0;
};

// Of the characters that take a block: those with a bitmap, and any but the space that only advances.
CodeSpan CodeRange(const CharTable& table) {
    std::vector<int> codes;
    for (int code = 0; code < CHAR_CODES; ++code)
        if (table[code].HasBitmap() || (table[code].advance > 0 && code != SPACE_CODE))
            codes.push_back(code);
    return codes.empty() ? CodeSpan{} : CodeSpan{codes.front(), codes.back()};
}

int FontType(const CharTable& table, PrinterSeries series) {
    const CodeSpan codes = CodeRange(table);
    // Control codes are those below the space and the first 32 of the high half. Only the Series
    // II has a font type for them; otherwise the last code chooses between 7 and 8 bits.
    const bool usesControlCodes =
        codes.first < SPACE_CODE ||
        std::ranges::any_of(std::span(table).subspan(FIRST_HIGH_CODE, HIGH_CONTROL_CODES), &CharEntry::Defined);
    if (series == PrinterSeries::SeriesII && usesControlCodes)
        return FONT_TYPE_ALL_CODES;
    return codes.last >= FIRST_HIGH_CODE ? FONT_TYPE_8_BIT : FONT_TYPE_7_BIT;
}

// The cell holds band 0, and the dots that the Series II adds to a raster's rows: at a portrait character's right, and
// below a landscape one.
void SetCell(SoftFontHeader& header, const CharTable& table, PrinterSeries series) {
    const bool landscape = header.orientation == ORIENTATION_LANDSCAPE;
    // How many dots the Series II adds to a row of this length; none for the other series.
    const auto padding = [series](int dots) {
        return series == PrinterSeries::SeriesII ? SeriesIIWidth(dots) - dots : 0;
    };
    BandExtents bands;
    int widest = 0;
    for (const CharEntry& entry : table) {
        if (!entry.HasBitmap())
            continue;
        // In landscape the bands run along the raster's rows, so the padding lowers the character.
        // The division drops a padding of less than one band.
        const int bandsAdded = landscape && entry.advance != 0 ? padding(BAND_ROWS * entry.bands) / BAND_ROWS : 0;
        bands = {std::max(bands.highest, entry.HighestBand()), std::min(bands.lowest, entry.LowestBand() - bandsAdded)};
        widest = std::max<int>(widest, entry.width);
        // A negative left offset doesn't narrow the cell: offset 3 and width 20 need 23, offset -3
        // needs 20.
        header.cellWidth = std::max(header.cellWidth, std::max<int>(entry.leftOffset, 0) + entry.width);
    }
    // Portrait padding is added once, for the widest bitmap, after the loop has found it.
    header.cellWidth += landscape ? 0 : padding(widest);
    header.baseline = BAND_ROWS * bands.highest;
    // Both outer bands count: 2 down to -1 are 4 bands.
    header.cellHeight = BAND_ROWS * (bands.highest - bands.lowest + 1);
}

SoftFontHeader MakeSoftDescriptor(const BandedFont& font, std::string_view fontName, PrinterSeries series) {
    const HpAttributes& hp = font.hp;
    // Without an advance for the space the pitch would be 0. It is then raised to LEAST_PITCH and
    // the font is called proportional, as such a pitch can't describe fixed spacing.
    const int pitch = QUARTERS_PER_DOT * font.table[SPACE_CODE].advance;
    SoftFontHeader header{.size = SOFT_DESCRIPTOR_SIZE + int(font.extras.extraBytes.size()),
                          .fontType = FontType(font.table, series),
                          .orientation = hp.orientation,
                          .spacing = pitch < LEAST_PITCH ? SPACING_PROPORTIONAL : hp.spacing,
                          .symbolSet = hp.symbolSet,
                          .pitch = std::max(pitch, LEAST_PITCH),
                          .height = hp.height,
                          .style = hp.style,
                          .strokeWeight = hp.strokeWeight,
                          .typeface = hp.typeface,
                          .serifStyle = hp.serifStyle,
                          .underlineDistance = hp.underlineDistance,
                          .underlineHeight = hp.underlineHeight,
                          .textHeight = hp.textHeight,
                          .textWidth = hp.textWidth,
                          .heightExtended = hp.heightExtended,
                          .name = std::string(fontName),
                          .extras = font.extras};
    // The name field has a fixed length: shorter names are filled with spaces and longer ones cut.
    header.name.resize(SOFT_NAME_SIZE, ' ');
    // Has to come after the orientation is set, which SetCell reads.
    SetCell(header, font.table, series);
    return header;
}

struct BlankRows {
    int top, bottom;
};

// In a character's highest and lowest band. A band without any ink is kept whole.
BlankRows BlankDots(ByteView bands, int width) {
    const auto rowsWithInk = [](ByteView band) {
        // A band has one byte per column, so joining them all with "or" leaves a bit for each row
        // that has ink somewhere.
        return std::accumulate(band.begin(), band.end(), uint8_t{0}, std::bit_or<uint8_t>());
    };
    // The lowest band is stored first and the highest last, and the top row is the highest bit.
    // Joined bits of 00110000 mean 2 blank rows above the ink and 4 below it.
    return {std::countl_zero(rowsWithInk(bands.last(width))) % BAND_ROWS,
            std::countr_zero(rowsWithInk(bands.first(width))) % BAND_ROWS};
}

// None for a character that has no block.
std::optional<SoftChar> SoftCharOf(const BandedFont& font, int code, PrinterSeries series) {
    const CharEntry& entry = font.table[code];
    const ByteView bands = font.Bands(code);
    const int orientation = font.hp.orientation;
    if (bands.empty() && entry.advance <= 0)
        return std::nullopt;
    // A character that only advances still needs a block to carry its advance.
    if (bands.empty())
        return BlankSoftChar(entry.advance, orientation, BLANK_CHAR_WIDTH);

    PlacedChar character = BandsToChar(entry, bands);
    // Only portrait characters lose their blank rows. Landscape ones keep whole bands, and SetCell
    // reckons their padding from that length.
    if (orientation == ORIENTATION_PORTRAIT) {
        const BlankRows blank = BlankDots(bands, entry.width);
        // Of 24 rows with 2 blank at the top and 4 at the bottom, 18 are left.
        character = RowsOfChar(character, blank.top, character.dots.size.height - blank.top - blank.bottom);
    }
    return MakeSoftChar(character, orientation,
                        series == PrinterSeries::SeriesII ? WidthRule::SeriesII : WidthRule::None);
}

bool FitsLaserJetPlus(const SoftChar& character) {
    const auto& [descriptor, raster] = character;
    // The top offset may run from -128 to 127. The raster's height is limited in portrait only.
    return descriptor.topOffset >= -LARGEST_PLUS_CHAR && descriptor.topOffset < LARGEST_PLUS_CHAR &&
           raster.size.width <= LARGEST_PLUS_CHAR &&
           (descriptor.orientation == ORIENTATION_LANDSCAPE || raster.size.height <= LARGEST_PLUS_CHAR);
}

struct CharsWritten {
    std::vector<int> tooLargeForPrinter;
    std::optional<int> tooWideForFormat;  // the writing stops at this one
};

CharsWritten WriteSoftChars(Bytes& bytes, const BandedFont& font, PrinterSeries series) {
    const bool seriesII = series == PrinterSeries::SeriesII;
    const auto progress =
        ProgressOpen(Format("\n/cSaving HP Soft Font/c\n/d4/cin %s format/c", seriesII ? "Series II" : "LaserJet"), "",
                     "Saving character *");
    CharsWritten written;
    const CodeSpan codes = CodeRange(font.table);
    for (int code = codes.first; code <= codes.last; ++code) {
        // The space is left out because the header's pitch stands for it. Codes below it are
        // written for the Series II alone.
        if (code == SPACE_CODE || (code < SPACE_CODE && !seriesII))
            continue;
        ProgressUpdate(code);
        const auto character = SoftCharOf(font, code, series);
        if (!character)
            continue;
        // Returns a new result without the list gathered so far, since the font won't be saved.
        if (!FitsSoftDescriptor(*character))
            return {.tooWideForFormat = code};
        // Only noted: the character is written all the same, and the user is told after saving.
        if (!seriesII && !FitsLaserJetPlus(*character))
            written.tooLargeForPrinter.push_back(code);
        WriteSoftChar(bytes, code, *character);
    }
    return written;
}

void ListTooLarge(const std::vector<int>& codes) {
    // The text is captured while it is printed, so that the list can be shown as a whole.
    const auto capture = BeginCapture();
    ConsolePutText("The following characters are too large for the HP Laser Jet+.\n\r");
    ConsolePutText("They are being saved in the new HP SoftFont anyway.\n\r");
    for (const int code : codes)
        ConsolePrint("%d ", code);
    ShowCapture();
}

Status RefuseWideChar(int code) {
    ShowMessageWithBeep("Character %d is too wide for a Soft Font.\n/d4The font was not saved.", code);
    return Status::Abandoned;
}

}  // namespace

Status SaveHouseFont(const BandedFont& font, File& file) {
    Bytes bytes;
    WriteHouseHeader(bytes, {.commentary = font.commentary, .blankTop = font.blankTop, .blankBottom = font.blankBottom},
                     font.table);
    const auto progress = ProgressOpen("\n\n/cSaving Kestrevon Format Font/c", "", "Saved character *");
    // Bitmaps go out in order of their codes, whatever their order in the font's bytes, and codes
    // without one add nothing.
    for (int code = 0; code < CHAR_CODES; ++code) {
        if (!font.table[code].HasBitmap())
            continue;
        const ByteView bands = font.Bands(code);
        bytes.insert(bytes.end(), bands.begin(), bands.end());
        ProgressUpdate(code);
    }
    bytes.push_back(HOUSE_END_MARK);
    return FinishFontFile(file, bytes);
}

Status SaveSoftFont(const BandedFont& font, File& file, std::string_view fontName, PrinterSeries series) {
    if (!MemoryGranted(font.bytes.size())) {
        ShowMessage("Not enough memory to convert this font");
        return Status::Abandoned;
    }
    const SoftFontHeader header = MakeSoftDescriptor(font, fontName, series);
    // The pitch has to fit 16 bits. With quarter dots an advance of 16383 gives 65532, which fits,
    // and 16384 gives 65536, which doesn't.
    if (header.pitch > UINT16_MAX)
        return RefuseWideChar(SPACE_CODE);
    Bytes bytes;
    WriteSoftHeader(bytes, header);
    const CharsWritten written = WriteSoftChars(bytes, font, series);
    // So far only the bytes in memory have changed, so the file is left as it was.
    if (written.tooWideForFormat)
        return RefuseWideChar(*written.tooWideForFormat);

    const Status status = FinishFontFile(file, bytes);
    // The list says that the characters are being saved, so it is shown only when the file was
    // written.
    if (status == Status::Done && !written.tooLargeForPrinter.empty())
        ListTooLarge(written.tooLargeForPrinter);
    return status;
}
