// Fonts as text pictures: written as the bytes of any font format, and read back from them.
//
//     const PictureFont font = {{' ', {.advance = 4}}, {'T', {.advance = 5, .left = 1, .top = 1, .rows = {"###",
//     ".#."}}}}; PutFile("t.usp", SoftFontBytes(font)); EXPECT_EQ(ReadPictureFont(FileBytes("t.usp")), font);
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fontfiles/formats/house_font.h"
#include "fontfiles/formats/soft_font.h"

struct CharPicture {
    int advance = 0;
    int left = 0;
    int top = 0;                    // the first row, counted upward from the baseline row
    std::vector<std::string> rows;  // '#' is ink and '.' is blank

    bool operator==(const CharPicture&) const = default;
};

using PictureFont = std::map<int, CharPicture>;

void PrintTo(const CharPicture& picture, std::ostream* out);

PlacedChar CharOfPicture(const CharPicture& picture);
// Cut down to the ink. Of a character without ink only the advance is left.
CharPicture PictureOfChar(const PlacedChar& character);
// Repeatable noise with ink in two opposite corners, so that there is nothing to cut. It stands on the baseline.
CharPicture NoisePicture(Size size, unsigned seed = 1, int inkPercent = 50);

Bytes HouseFontBytes(const PictureFont& font, int version = HOUSE_VERSION_LASER,
                     const std::string& commentary = "Test");
// A proportional font whose pitch is the advance of its space.
Bytes SoftFontBytes(const PictureFont& font, int orientation = ORIENTATION_PORTRAIT,
                    const std::string& commentary = "Test");
// Reads either format. A soft font's space is its pitch. Bytes that are no sound font fail the test.
PictureFont ReadPictureFont(ByteView file);
