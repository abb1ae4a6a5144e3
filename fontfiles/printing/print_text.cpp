/*
 * Turns a line of text into dots, one horizontal band at a time, and passes them to the printer.
 * PrintBandLines goes from the top band down and through the passes of each; for every such layer
 * RenderText runs through the text again and fills the line buffer, one byte to a column. Pen,
 * slot, underline and inverse live in the font set beside that buffer, so the style is put back
 * before each layer. Layers without dots become a paper move, made with the next printed layer or
 * at the end.
 */
#include "fontfiles/printing/print_text.h"

#include <algorithm>
#include <tuple>

#include "fontfiles/printing/printer.h"
#include "fontfiles/printing/raster_line.h"
#include "framework/dialogs/messages.h"
#include "platform/text.h"

namespace {

// The rows 5, 6 and 7 below the baseline.
constexpr int UNDERLINE_BAND = 0;
// A byte is one column of a band with its top row in the highest bit, so the three lowest rows are
// the three lowest bits.
constexpr uint8_t UNDERLINE_DOTS = 0x07;
constexpr size_t COLUMN_DIGITS = 4;
// Far outside any line, and far from overflowing however long the text is.
constexpr int FARTHEST_POSITION = 1 << 30;

// What one filling of the line buffer shows.
struct Layer {
    int band, pass;
};

void MovePen(FontSet& set, int columns) {
    set.linePosition = std::clamp(set.linePosition + columns, -FARTHEST_POSITION, FARTHEST_POSITION);
}

// Those of that many columns from the pen which lie in the line.
ByteSpan ColumnsAtPen(FontSet& set, int count) {
    // LineLimit() is itself a column of the buffer, hence the + 1. A pen at -3 with a count of 5
    // gives columns 0 and 1, and a range wholly outside the line gives an empty span.
    const int first = std::clamp(set.linePosition, 0, set.LineLimit() + 1);
    const int end = std::clamp(set.linePosition + count, first, set.LineLimit() + 1);
    return ByteSpan(set.lineBuffer).subspan(first, end - first);
}

void Underline(int code, int columns, Layer layer, FontSet& set) {
    const bool wanted = set.underlineMode == UnderlineMode::Everything ||
                        (set.underlineMode == UnderlineMode::Words && code != SPACE_CODE);
    if (wanted && layer.band == UNDERLINE_BAND && layer.pass == 0)
        for (uint8_t& column : ColumnsAtPen(set, columns))
            column |= UNDERLINE_DOTS;
}

// Either control switches off whichever mode is on, so asking for Everything while Words is on
// ends the underlining instead of changing its mode.
void ToggleUnderline(UnderlineMode mode, FontSet& set) {
    set.underlineMode = set.underlineMode == UnderlineMode::Off ? mode : UnderlineMode::Off;
}

// The character's columns must lie in the line.
void ReadDiskBand(const CharEntry& entry, Layer layer, FontSet& set) {
    // A character is stored from its lowest band upwards, the passes of a band together, in blocks
    // of one byte per column. With lowest band -1 and 2 passes, band 0 and pass 1 make block 3,
    // which at width 20 starts 60 bytes into the data.
    const int64_t block = (layer.band - entry.LowestBand()) * set.passes + layer.pass;
    Bytes columns(entry.width);
    if (set.Current().file.ReadAt(entry.data + block * entry.width, columns)) {
        for (int x = 0; x < entry.width; ++x)
            set.lineBuffer[set.linePosition + entry.leftOffset + x] |= columns[x];
    } else if (!PrinterStopped()) {
        // The rest of the text is still rendered after the stop, and the test above keeps its
        // characters from reporting the error again.
        ReportDiskReadError();
        StopPrinter();
    }
}

void RenderChar(int code, Layer layer, FontSet& set) {
    const CharEntry& entry = set.Current().table[code];
    if (!entry.Defined())
        return;
    const int first = set.linePosition + entry.leftOffset;
    // A character that does not fit is left out whole, with its underline and inverse, and the pen
    // waits at the limit for what follows.
    if (first + entry.width > set.LineLimit()) {
        set.linePosition = set.LineLimit();
        return;
    }
    // In other bands, or when the character starts left of the line, no dots are read, but the
    // underline, the inverse and the pen's move still apply.
    if (entry.width > 0 && first >= 0 && layer.band >= entry.LowestBand() && layer.band <= entry.HighestBand())
        ReadDiskBand(entry, layer, set);
    Underline(code, entry.advance, layer, set);
    // This comes after the dots and the underline, so both are inverted. It covers the advance,
    // not the width of the dots.
    if (set.inverse)
        for (uint8_t& column : ColumnsAtPen(set, entry.advance))
            column = static_cast<uint8_t>(~column);
    MovePen(set, entry.advance);
}

size_t ParameterCount(uint8_t control) {
    switch (control) {
    case PRINT_COLUMN: return COLUMN_DIGITS;
    case PRINT_LITERAL:
    case PRINT_SELECT_FONT:
    case PRINT_BLANK:
    case PRINT_BACK: return 1;
    default: return 0;
    }
}

void ApplyControlByte(uint8_t control, ByteView parameters, Layer layer, FontSet& set) {
    switch (control) {
    case PRINT_CHAR_ZERO: RenderChar(0, layer, set); break;
    case PRINT_LITERAL: RenderChar(parameters[0], layer, set); break;
    case PRINT_STEP: MovePen(set, 1); break;
    case PRINT_BACK: MovePen(set, -parameters[0]); break;
    case PRINT_COLUMN: set.linePosition = LeadingInteger(AsText(parameters)).value_or(0); break;
    case PRINT_INVERSE: set.inverse = !set.inverse; break;
    case PRINT_UNDERLINE_WORDS: ToggleUnderline(UnderlineMode::Words, set); break;
    case PRINT_UNDERLINE_ALL: ToggleUnderline(UnderlineMode::Everything, set); break;
    case PRINT_BLANK:
        // The underline begins at the pen, so it is drawn before the move. The space code keeps it
        // out in Words mode.
        Underline(SPACE_CODE, parameters[0], layer, set);
        MovePen(set, parameters[0]);
        break;
    case PRINT_SELECT_FONT:
        // Slots count from 1 in the text and from 0 in the set. A number out of range leaves the
        // font as it is.
        if (parameters[0] >= 1 && parameters[0] <= set.slots.size())
            set.currentSlot = parameters[0] - 1;
        break;
    default: break;
    }
}

// A NUL ends the text unless it is a parameter, and so does a control whose parameters are missing.
void RenderText(ByteView text, Layer layer, FontSet& set) {
    std::ranges::fill(set.lineBuffer, 0);
    set.linePosition = 0;
    // The control byte itself takes one place, so the count must be below the size: PRINT_COLUMN
    // needs 5 bytes left.
    while (!text.empty() && text[0] != 0 && ParameterCount(text[0]) < text.size()) {
        const ByteView parameters = text.subspan(1, ParameterCount(text[0]));
        if (text[0] < PRINT_CHAR_ZERO)
            RenderChar(text[0], layer, set);
        else
            ApplyControlByte(text[0], parameters, layer, set);
        text = text.subspan(1 + parameters.size());
    }
}

// Lines without dots are not sent but add to the skip, which one later move makes up for. Gives the new skip.
int RenderBandLine(ByteView text, Layer layer, FontSet& set, int pendingSkip) {
    RenderText(text, layer, set);
    // An unsent layer adds BAND_ROWS whatever its pass, so two blank passes of one band add twice
    // that.
    if (!SendBandLine(set.lineBuffer, set.draftMode, pendingSkip, set.printerModel))
        return pendingSkip + BAND_ROWS;
    PrinterPutByte('\r');
    return 0;
}

int PrintBandLines(ByteView text, FontSet& set, int topBand, int lowestBand) {
    // The tie holds references into the set, and the next line copies their values. Assigning the
    // copy before each layer undoes the text's own switches; without that, a text with one inverse
    // switch would swap its plain and inverted parts from layer to layer.
    auto style = std::tie(set.currentSlot, set.underlineMode, set.inverse);
    const std::tuple<int, UnderlineMode, bool> styleAtStart = style;
    int pendingSkip = 0;
    for (int band = topBand; band >= lowestBand && !PrinterStopped(); --band) {
        for (int pass = set.passes - 1; pass >= 0; --pass) {
            style = styleAtStart;
            pendingSkip = RenderBandLine(text, {band, pass}, set, pendingSkip);
        }
    }
    return pendingSkip;
}

}  // namespace

// Blank layers at the bottom have no later dots to carry their skip, so the move is made here.
void PrintTextLine(std::string_view text, FontSet& set, int topBand, int lowestBand) {
    PrinterVerticalMove(PrintBandLines(AsBytes(text), set, topBand, lowestBand));
}
