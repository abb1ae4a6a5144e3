// The bytes of an HP soft font: a header block, then each character's code and blocks, all PCL escape sequences.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "fontfiles/formats/dot_rows.h"
#include "fontfiles/formats/font_model.h"

constexpr int SOFT_DESCRIPTOR_SIZE = 64;
constexpr int SOFT_NAME_SIZE = 16;
constexpr int FONT_TYPE_7_BIT = 0, FONT_TYPE_8_BIT = 1, FONT_TYPE_ALL_CODES = 2;

// The font descriptor in its own order. Reserved fields are kept so that a font can be written as it was read. Of each
// value the writer takes as many low bytes as the field has; the reader gives all but `strokeWeight` without a sign.
struct SoftFontHeader {
    int size = SOFT_DESCRIPTOR_SIZE;  // written as it stands: add the extra bytes to have them counted
    int headerFormat = 0;
    int fontType = FONT_TYPE_7_BIT;
    int reserved4 = 0;
    int baseline = 0, cellWidth = 0, cellHeight = 0;
    int orientation = ORIENTATION_PORTRAIT;
    int spacing = SPACING_FIXED;
    int symbolSet = 0;
    int pitch = 0, height = 0, xHeight = 0;  // quarter dots
    int widthType = 0;
    int style = 0, strokeWeight = 0, typeface = 0;
    int reserved26 = 0;
    int serifStyle = 0;
    int reserved28 = 0;
    int underlineDistance = 0, underlineHeight = 0;
    int textHeight = 0, textWidth = 0;
    int reserved36 = 0, reserved38 = 0;
    int pitchExtended = 0, heightExtended = 0;
    int reserved42 = 0, reserved44 = 0, reserved46 = 0;
    std::string name;  // read as all 16 bytes; written cut to 16 or filled with NULs
    HpHeaderExtras extras;

    bool operator==(const SoftFontHeader&) const = default;
};

// The measures are those of the raster as it is stored, so in landscape they are the turned character's. The raster
// itself gives the width and the height.
struct SoftCharDescriptor {
    int orientation = ORIENTATION_PORTRAIT;
    int leftOffset = 0, topOffset = 0;
    int deltaX = 0;  // quarter dots

    bool operator==(const SoftCharDescriptor&) const = default;
};

struct SoftChar {
    SoftCharDescriptor descriptor;
    DotRows raster;

    bool operator==(const SoftChar&) const = default;
};

enum class SoftFontFault {
    None,
    NoHeader,
    Damaged,      // a block is cut short or malformed
    Unsupported,  // a character is compressed, or no bitmap at all
};

// Which of two blocks in a row for one code is kept. When other codes come between them, the later always is.
enum class RepeatedCode { KeepLast, KeepFirst };

struct SoftFontFile {
    SoftFontFault fault = SoftFontFault::None;
    size_t faultPosition = 0;  // how far the file had been read
    SoftFontHeader header;
    std::array<std::optional<SoftChar>, CHAR_CODES> chars;

    int CharCount() const;
};

// Whether the file's first escape sequence opens a font header.
bool IsSoftFont(ByteView file);
// Joins continuation blocks, and passes over other escape sequences and over codes outside 0..255.
SoftFontFile ReadSoftFont(ByteView file, RepeatedCode repeated = RepeatedCode::KeepLast);

// These add to the end of `bytes`. A character takes as many continuation blocks as its raster needs.
void WriteSoftHeader(Bytes& bytes, const SoftFontHeader& header);
void WriteSoftChar(Bytes& bytes, int code, const SoftChar& character);

// Whether every measure fits its 16-bit field.
bool FitsSoftDescriptor(const SoftChar& character);
