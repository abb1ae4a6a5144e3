// The bytes of a house font file: a header, one entry for each defined character, then their bands in code order.
#pragma once

#include <optional>
#include <string>

#include "fontfiles/formats/bands.h"
#include "fontfiles/formats/font_model.h"

// The version that the editor writes, and the highest there is.
constexpr int HOUSE_VERSION_LASER = 4;
// Its baseline lies one band higher, and it stores its blank dots at two thirds.
constexpr int HOUSE_VERSION_TOSHIBA = 3;
// Ends the header's fixed part, and the editor's files.
constexpr uint8_t HOUSE_END_MARK = 0x1A;
constexpr int HOUSE_ENTRY_SIZE = 9;

struct HouseHeader {
    int version = HOUSE_VERSION_LASER;  // without the flag for high codes
    std::string commentary;
    int fontByte = 1;
    int passes = 1;
    int blankTop = 0, blankBottom = 0;
};

struct HouseFontFile {
    HouseHeader header;
    CharTable table{};  // `data` is a position in the file

    // Goes by the header's own count of passes.
    BandLayout Layout() const;
};

// The bands that a version is written in: versions 1 and 2 have three passes.
BandLayout HouseBandLayout(int version);

// The bytes before the band data; `commentaryBytes` counts the NUL too.
constexpr int HouseHeaderSize(int entryCount, int commentaryBytes) {
    return 48 + commentaryBytes + HOUSE_ENTRY_SIZE * entryCount;
}

// Gives every character with a bitmap its position in a file that has them in code order; the result is where they end.
int64_t AssignDataOffsets(CharTable& table, int entryCount, int commentaryBytes, int passes = 1);

bool CheckHouseSignature(ByteView file);
// Reads the header and entries of a whole file, of any version. None when it is no house font, is damaged, or ends
// before its characters do.
std::optional<HouseFontFile> ReadHouseHeader(ByteView file);
// A character of the file that `font` was read from.
PlacedChar ReadHouseChar(ByteView file, const HouseFontFile& font, int code);

// Adds everything that comes before the band data.
void WriteHouseHeader(Bytes& bytes, const HouseHeader& header, const CharTable& table);
