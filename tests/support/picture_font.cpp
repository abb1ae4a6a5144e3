/*
 * Converts between fonts drawn as text pictures and the bytes of house and soft font files. Both
 * directions pass through PlacedChar: writing turns pictures into dots for the format's own
 * writer, and reading turns dots back into pictures cut to their ink. A picture with blank edges
 * therefore comes back smaller, with left and top adjusted to match.
 */
#include "tests/support/picture_font.h"

#include <gtest/gtest.h>

#include <random>

#include "fontfiles/formats/byte_io.h"
#include "fontfiles/formats/soft_char.h"

namespace {

PictureFont ReadHousePictures(ByteView file) {
    const auto house = ReadHouseHeader(file);
    EXPECT_TRUE(house) << "damaged house font";
    PictureFont font;
    // A header that could not be read has already failed the test; testing it again here skips the
    // loop and gives an empty font.
    for (int code = 0; house && code < CHAR_CODES; ++code)
        if (house->table[code].Defined())
            font[code] = PictureOfChar(ReadHouseChar(file, *house, code));
    return font;
}

PictureFont ReadSoftPictures(ByteView file) {
    const SoftFontFile soft = ReadSoftFont(file);
    EXPECT_EQ(soft.fault, SoftFontFault::None) << "no sound font at byte " << soft.faultPosition;
    PictureFont font;
    for (int code = 0; code < CHAR_CODES; ++code)
        if (soft.chars[code])
            font[code] = PictureOfChar(UprightChar(*soft.chars[code]));
    // The space is rebuilt from the pitch, because SoftFontBytes writes no character for a blank
    // one. If the file does hold a space, its ink stays and only the advance is replaced. A pitch
    // below one dot adds no entry.
    if (soft.header.pitch >= QUARTERS_PER_DOT)
        font[SPACE_CODE].advance = soft.header.pitch / QUARTERS_PER_DOT;
    return font;
}

}  // namespace

// GoogleTest finds this overload by the argument's type and uses it to show pictures when a
// comparison fails.
void PrintTo(const CharPicture& picture, std::ostream* out) {
    *out << "advance " << picture.advance << ", left " << picture.left << ", top " << picture.top << '\n';
    for (const std::string& row : picture.rows)
        *out << row << '\n';
}

PlacedChar CharOfPicture(const CharPicture& picture) {
    const auto& rows = picture.rows;
    // The first row sets the width. A shorter row further down makes at() throw, and anything
    // beyond that width in a longer one is ignored.
    DotRows dots{{rows.empty() ? 0 : int(rows[0].size()), int(rows.size())}};
    for (int y = 0; y < dots.size.height; ++y)
        for (int x = 0; x < dots.size.width; ++x)
            if (rows[y].at(x) == '#')
                dots.SetDot(x, y);
    return {dots, picture.left, picture.top, picture.advance};
}

CharPicture PictureOfChar(const PlacedChar& character) {
    const DotRows& dots = character.dots;
    // The edges are inclusive and start out reversed, so the first dot sets all four and a
    // character without ink leaves the box empty.
    Rect ink{dots.size.width, -1, dots.size.height, -1};
    for (int y = 0; y < dots.size.height; ++y)
        for (int x = 0; x < dots.size.width; ++x)
            if (dots.Dot(x, y))
                ink = Union(ink, {x, x, y, y});
    if (ink.Empty())
        return {.advance = character.advance};

    // Top counts upward, so cutting blank rows lowers it while cutting blank columns raises left:
    // left 1 and top 7 with three blank columns and two blank rows become 4 and 5.
    CharPicture picture{character.advance, character.left + ink.x0, character.top - ink.y0};
    for (int y = ink.y0; y <= ink.y1; ++y) {
        std::string& row = picture.rows.emplace_back();
        for (int x = ink.x0; x <= ink.x1; ++x)
            row += dots.Dot(x, y) ? '#' : '.';
    }
    return picture;
}

CharPicture NoisePicture(Size size, unsigned seed, int inkPercent) {
    // The standard fixes the output of mt19937, so a seed gives the same picture on any platform.
    std::mt19937 random(seed);
    CharPicture picture{.advance = size.width + 2, .left = 1, .top = size.height - 1};
    picture.rows.assign(size.height, std::string(size.width, '.'));
    for (std::string& row : picture.rows)
        for (char& dot : row)
            if (int(random() % 100) < inkPercent)
                dot = '#';
    // Needs a size of at least 1 by 1, as there is no corner dot to set otherwise.
    picture.rows.front().front() = picture.rows.back().back() = '#';
    return picture;
}

Bytes HouseFontBytes(const PictureFont& font, int version, const std::string& commentary) {
    const BandLayout layout = HouseBandLayout(version);
    CharTable table{};
    Bytes data, file;
    for (const auto& [code, picture] : font) {
        // value() throws for a picture that cannot be put into bands, so no file is made from it.
        const BandedChar banded = CharToBands(CharOfPicture(picture), layout).value();
        table[code] = banded.entry;
        ByteWriter(data).Put(banded.data);
    }
    // The header holds the table, which is complete only after the loop; that is why the character
    // data is gathered apart and added afterwards. Codes without a picture keep a zeroed entry.
    WriteHouseHeader(file, {.version = version, .commentary = commentary, .passes = layout.passes}, table);
    ByteWriter(file).Put(data);
    file.push_back(HOUSE_END_MARK);
    return file;
}

Bytes SoftFontBytes(const PictureFont& font, int orientation, const std::string& commentary) {
    SoftFontHeader header{.fontType = FONT_TYPE_8_BIT,
                          .orientation = orientation,
                          .spacing = SPACING_PROPORTIONAL,
                          .symbolSet = SymbolSetValue(8, 'U'),
                          .name = "Pictures        ",
                          .extras = {.trailingBytes = commentary}};
    int descent = 0;
    Bytes chars, file;
    // The header comes first in the file but needs the extremes of all characters, so these are
    // written to a buffer of their own meanwhile.
    for (const auto& [code, picture] : font) {
        const PlacedChar character = CharOfPicture(picture);
        header.baseline = std::max(header.baseline, character.top);
        // A negative left adds nothing to the cell: left -2 and 6 dots give 6, while left 1 gives
        // 7.
        header.cellWidth = std::max(header.cellWidth, std::max(character.left, 0) + character.dots.size.width);
        descent = std::max(descent, -character.Bottom());
        if (code == SPACE_CODE)
            header.pitch = QUARTERS_PER_DOT * picture.advance;
        // A blank space is carried by the pitch alone. Other blank characters need a record of
        // their own, or their advance would be lost.
        if (!picture.rows.empty())
            WriteSoftChar(chars, code, MakeSoftChar(character, orientation));
        else if (code != SPACE_CODE)
            WriteSoftChar(chars, code, BlankSoftChar(picture.advance, orientation));
    }
    // The 1 is the baseline row itself: a baseline of 7 and a descent of 2 make 10 rows.
    header.cellHeight = header.baseline + descent + 1;
    header.height = QUARTERS_PER_DOT * header.cellHeight;
    WriteSoftHeader(file, header);
    ByteWriter(file).Put(chars);
    return file;
}

PictureFont ReadPictureFont(ByteView file) {
    // Whatever lacks the house signature is read as a soft font, so unknown bytes fail the test
    // there.
    return CheckHouseSignature(file) ? ReadHousePictures(file) : ReadSoftPictures(file);
}
