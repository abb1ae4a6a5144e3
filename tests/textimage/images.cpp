/*
 * Makes the block font that the text-image tests set and turns finished TIFF files into sets of
 * dots. ReadImage and ImageOf use the same coordinates, so a drawn image can be compared directly
 * with boxes written in a test.
 */
#include "tests/textimage/images.h"

#include <gtest/gtest.h>

#include "fontfiles/formats/tiff.h"
#include "installer/generator/generator_font.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/sandbox.h"

// An image without dots gives RectAt({}, {}).
Rect Image::Bounds() const {
    std::optional<Rect> bounds;
    for (const auto& [x, y] : dots)
        bounds = Union(bounds.value_or(Rect{x, x, y, y}), {x, x, y, y});
    return bounds.value_or(RectAt({}, {}));
}

Image ReadImage(const std::string& path) {
    const Bytes file = FileBytes(path);
    const TiffInfo info = TiffOpen(file);
    // The description holds three integers that tie the bitmap to the reference point: the left
    // edge, a zero, and a number that 7 is reduced by to get the top row.
    std::string_view description = info.description;
    const int left = TakeInteger(description).value();
    EXPECT_EQ(TakeInteger(description), 0);
    const int top = 7 - TakeInteger(description).value();

    const Outcome decoded = RunCommand({"tifftopnm", path});
    const std::string header = "P4\n" + std::to_string(info.size.width) + ' ' + std::to_string(info.size.height) + '\n';
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_TRUE(decoded.out.starts_with(header));
    const int rowBytes = BytesForDots(info.size.width);
    Image image;
    // Rows are padded to whole bytes and a set bit is ink. With 3 bytes a row, byte 5 is in row 1
    // and starts 16 dots from the left.
    for (int at = 0; at < rowBytes * info.size.height; ++at)
        for (uint8_t bits = decoded.out.at(header.size() + at), bit = 0; bits != 0; bits <<= 1, ++bit)
            if (bits & 0x80)
                image.dots.insert({left + at % rowBytes * 8 + bit, top + at / rowBytes});
    return image;
}

Image ImageOf(std::initializer_list<Rect> boxes) {
    Image image;
    for (const Rect box : boxes)
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x)
                image.dots.insert({x, y});
    return image;
}

void PutBlockFont(const std::string& path, bool runLength) {
    // The pair is listed twice, and the later value, -2, is the one that counts.
    GeneratorFont font{.metrics = {16, 3, 20, 100, 300}, .kernPairs = {{'A', 'B', 5}, {'A', 'B', -2}}};
    const GeneratorGlyphEntry glyphs[] = {{'A', 1, 3, 8, 10, 10}, {'B', 1, 3, 4, 6, 6}, {' ', 0, 0, 0, 0, 4}};
    for (const GeneratorGlyphEntry& glyph : glyphs) {
        std::vector<GlyphRun> runs;
        for (int row = 0; row < glyph.height; ++row)
            runs.push_back({row, 0, glyph.width});
        EXPECT_TRUE(AddGlyph(font, glyph, runs, runLength));
    }
    PutFile(path, GeneratorFontBytes(font));
}

std::string TextOf(const std::string& path) { return DecodeText(FileBytes(path)); }

void PrintTo(const Rect& box, std::ostream* out) {
    *out << "x " << box.x0 << ".." << box.x1 << ", y " << box.y0 << ".." << box.y1;
}
