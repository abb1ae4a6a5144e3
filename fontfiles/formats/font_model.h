// A font as every program holds it: 256 entries whose bitmaps are cut into bands of column bytes.
// Rows count upward from the baseline row 0, columns rightward from the pen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"

constexpr int CHAR_CODES = 256;
constexpr int FIRST_HIGH_CODE = 128;
constexpr int SPACE_CODE = ' ';
// The rows of a one-pass band, and of each pass of a taller one.
constexpr int BAND_ROWS = 8;
// Added to a band's number to store it in a byte.
constexpr int BAND_BIAS = 128;
// HP fonts give advances and sizes in quarter dots.
constexpr int QUARTERS_PER_DOT = 4;

struct CharEntry {
    int16_t advance = 0;
    int16_t leftOffset = 0;
    int16_t width = 0;  // 0: no bitmap
    uint8_t bands = 0;
    uint8_t lowestBandCode = 0;
    uint32_t data = 0;  // where the lowest band lies in the font's file

    bool operator==(const CharEntry&) const = default;
    bool Defined() const { return advance != 0 || width != 0; }
    bool HasBitmap() const { return width != 0; }
    int LowestBand() const { return lowestBandCode - BAND_BIAS; }
    int HighestBand() const { return LowestBand() + bands - 1; }
    int DataSize(int passes = 1) const { return width * bands * passes; }
};

using CharTable = std::array<CharEntry, CHAR_CODES>;

struct BandExtents {
    int highest = 0, lowest = 0;

    bool operator==(const BandExtents&) const = default;
};

// The extents of a table without a bitmap: any band widens them.
constexpr BandExtents NO_BANDS{.highest = -32129, .lowest = 31872};

BandExtents TableBandExtents(const CharTable& table);
int DefinedCharCount(const CharTable& table);
// Whether a code from 128 up has a bitmap.
bool HasHighChars(const CharTable& table);

constexpr int STYLE_UPRIGHT = 0, STYLE_ITALIC = 1;
constexpr int WEIGHT_MEDIUM = 0, WEIGHT_BOLD = 3;
constexpr int ORIENTATION_PORTRAIT = 0, ORIENTATION_LANDSCAPE = 1;
constexpr int SPACING_FIXED = 0, SPACING_PROPORTIONAL = 1;

// What an HP font descriptor says beyond the characters' own measures.
struct HpAttributes {
    int16_t style = 0;
    int16_t strokeWeight = 0;
    int16_t typeface = 0;
    int16_t height = 0;          // quarter dots
    int16_t heightExtended = 0;  // 1/256 of a quarter dot
    int16_t orientation = 0;
    int16_t spacing = 0;
    int16_t symbolSet = 0;
    int16_t serifStyle = 0;
    int16_t underlineDistance = 0;  // only the low byte reaches a file
    int16_t underlineHeight = 0;
    int16_t textHeight = 0;
    int16_t textWidth = 0;

    bool operator==(const HpAttributes&) const = default;
};

// What follows the 64 descriptor bytes in a soft font's header block.
struct HpHeaderExtras {
    Bytes extraBytes;           // counted in the descriptor's size
    std::string trailingBytes;  // usually a copyright line

    bool operator==(const HpHeaderExtras&) const = default;
};

// "8U" is 277.
constexpr int SymbolSetValue(int number, char letter) { return number * 32 + (letter - '@'); }
// What a font gets that names none of its own, with and without codes from 128 up.
constexpr int SYMBOL_SET_ROMAN_8 = SymbolSetValue(8, 'U'), SYMBOL_SET_7_BIT = SymbolSetValue(7, 'T');
std::string SymbolSetName(int value);

struct FontSlot {
    CharTable table{};
    File file;  // holds the band data
    int highestBand = 0, lowestBand = 0;
    int blankTop = 0, blankBottom = 0;  // blank rows in the font's top and bottom bands
};

enum class UnderlineMode { Off = 0, Words = 149, Everything = 152 };

// The fonts of a program, and the state of the text that is printed with them.
struct FontSet {
    std::vector<FontSlot> slots;
    int currentSlot = 0;
    int passes = 1;
    int draftMode = 1;
    UnderlineMode underlineMode = UnderlineMode::Off;
    bool inverse = false;
    int printerModel = 0;
    Bytes lineBuffer;      // one band of a printed line, a byte to a column
    int linePosition = 0;  // the pen's column in it
    HpAttributes hp;

    FontSlot& Current() { return slots[currentSlot]; }
    const FontSlot& Current() const { return slots[currentSlot]; }
    int LineLimit() const { return static_cast<int>(lineBuffer.size()) - 1; }
};

constexpr char NO_ROOM_FOR_FONT_SET[] = "Not enough room for the font set arrays\n";

// Gives the set empty slots and its line buffer. On false the caller reports NO_ROOM_FOR_FONT_SET.
[[nodiscard]] bool AllocFontSetArrays(FontSet& set, int slots, int lineBytes);
