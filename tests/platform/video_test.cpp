/*
 * Checks the video memory layouts, the text reader and the scaler by drawing into emulated screens
 * and capturing frames. Glyphs are drawn dot by dot and must be read back as text; single bytes
 * are poked into banked memory and must show at the right dot.
 */
#include "platform/video.h"

#include <gmock/gmock.h>

#include "platform/glyphs.h"
#include "platform/scaler.h"
#include "tests/support/screen_reader.h"

namespace {

TEST(Video, EveryGlyphCanBeToldFromTheOthers) {
    SetVideoMode(MODE_VGA);
    std::string lines[2] = {"A", "B"};
    for (char c = ' '; c <= '~'; ++c)
        lines[c >= 'P'] += c;
    // The top bit of a glyph byte is its leftmost dot. Starting at (3,5) puts the text off the
    // eight-dot grid. The second line lies 8 rows lower, and its leading B pushes "PQR" from x 3
    // to 11.
    for (int line = 0; line < 2; ++line)
        for (int x = 0; x < 8 * std::ssize(lines[line]); ++x)
            for (int y = 0; y < 8; ++y)
                if (RomGlyphAddress(lines[line][x / 8])[y] & 0x80 >> x % 8)
                    WriteDot({3 + x, 5 + 8 * line + y}, 9);
    EXPECT_EQ(FindText(lines[0]), (Point{3, 5}));
    EXPECT_EQ(FindText(lines[1]), (Point{3, 13}));
    EXPECT_EQ(FindText("PQR"), (Point{11, 13}));
}

TEST(Video, InterleavedRowsLieInTheirBanks) {
    // Row 6 is the second row (6 / 4 = 1) of bank 6 % 4 = 2, with 90 bytes to a row. Bit 0x40 of
    // byte 1 is dot 8 + 1 = 9.
    HerculesGraphicsOn(0)[2 * BANK_STRIDE + 90 + 1] = 0x40;
    EXPECT_EQ(CaptureFrame().At({9, 6}), 15);
    SetVideoMode(MODE_CGA);
    // With two banks, row 3 is the second row of bank 1, 80 bytes in.
    InterleavedMemory()[BANK_STRIDE + 80] = 0x80;
    EXPECT_EQ(CaptureFrame().At({0, 3}), 15);
}

TEST(Scaler, PaintingWhatChangedEqualsPaintingEverything) {
    SetVideoMode(MODE_EGA_350);
    const Frame before = CaptureFrame();
    for (int n = 0; n < 40; ++n)
        WriteDot({600 + n, 310 + n}, n % 16);
    const Frame after = CaptureFrame();

    for (const Size window : {Size{640, 480}, Size{1001, 700}, Size{1280, 1200}, Size{500, 300}}) {
        // Both buffers start out zeroed, so dots outside the picture compare equal.
        std::vector<uint32_t> patched(window.width * window.height), whole = patched;
        const Rect picture = PictureArea(window), all = RectAt({}, after.size);
        PaintScaled(before, all, {patched.data(), window.width}, picture);
        // Only the changed area is painted over the old picture. Where dots are blended or
        // stretched across its edge, the result must still match a full painting.
        PaintScaled(after, ChangedArea(before, after), {patched.data(), window.width}, picture);
        PaintScaled(after, all, {whole.data(), window.width}, picture);
        EXPECT_TRUE(patched == whole) << window.width;
        // The picture keeps a 4:3 shape whatever the window, with a little room for rounding: 933
        // by 700 gives 2799 against 2800.
        EXPECT_NEAR(picture.Width() * 3, picture.Height() * 4, 3);
    }
}

}  // namespace
