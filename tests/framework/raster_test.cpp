#include <gtest/gtest.h>

#include <random>

#include "framework/raster/raster_draw.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

namespace {

std::mt19937 dice(1);

int Between(int low, int high) { return std::uniform_int_distribution(low, high)(dice); }

Bytes Noise(size_t size) {
    Bytes bytes(size);
    std::ranges::generate(bytes, [] { return dice(); });
    return bytes;
}

// Rows of '#' and '.', joined by '/'.
std::string Picture(BitmapView bitmap) {
    std::string picture;
    for (int y = 0; y < bitmap.size.height; ++y) {
        picture += y ? "/" : "";
        for (int x = 0; x < bitmap.size.width; ++x)
            picture += bitmap.Pixel({x, y}) ? '#' : '.';
    }
    return picture;
}

std::string Printed(const std::function<void()>& action) {
    return RunEntry([&](const Arguments&) { return action(), 0; }, {}).out;
}

// A raster of noise, 40 x 12, with a copy of its first pixels to judge an operation by.
struct Subject {
    explicit Subject(int shift) : raster(RasterInit(5, 12, bytes, {shift, 64})) {}

    bool Before(Point p) const {
        const int banks = 1 << raster.interleave.shift;
        return original[p.y % banks * 64 + p.y / banks * 5 + p.x / 8] & 0x80 >> p.x % 8;
    }
    void Expect(Rect changed, const std::function<bool(Point)>& inside) const {
        for (Point p; p.y < 12; p = p.x < 39 ? Point{p.x + 1, p.y} : Point{0, p.y + 1})
            ASSERT_EQ(RasterGetPixel(p, raster), changed.Contains(p) ? inside(p) : Before(p)) << p.x << "," << p.y;
    }

    Bytes original = Noise(256), bytes = original;
    Raster raster;
};

Rect AnyRect() { return RectBetween({Between(0, 39), Between(0, 11)}, {Between(0, 39), Between(0, 11)}); }

}  // namespace

TEST(Raster, SpanOperationsChangeExactlyTheirRectangleInEveryInterleave) {
    for (int round = 0; round < 150; ++round) {
        const Rect rect = AnyRect();
        Subject filled(round % 3), inverted(round % 3), dithered(round % 3);
        RasterFillRect(rect, 0xCC, filled.raster);
        filled.Expect(rect, [](Point p) { return p.x % 4 < 2; });
        RasterInvertRect(rect, inverted.raster);
        inverted.Expect(rect, [&](Point p) { return !inverted.Before(p); });
        RasterDitherRect(rect, dithered.raster, DitherPhase::FromRaster);
        dithered.Expect(rect, [&](Point p) { return dithered.Before(p) != (p.x % 3 == p.y % 3); });
    }
}

TEST(Raster, DitherCanTakeItsPhaseFromTheRectangle) {
    const auto raster = RasterCreate(2, 3);
    RasterDitherRect({1, 11, 1, 2}, *raster, DitherPhase::FromRect);
    EXPECT_EQ(Picture(raster->Bits()), "................/.#..#..#..#...../..#..#..#..#....");
}

TEST(Raster, BlitCombinesAtAnyOffsetAndIsClipped) {
    for (int round = 0; round < 400; ++round) {
        const auto op = static_cast<RasterOp>(ROP_OR + round % 5);
        const Point corner{Between(-20, 42), Between(-6, 13)};
        const Bytes bits = Noise(64);
        const BitmapView source{bits, {Between(1, 30), Between(1, 8)}};
        Subject subject(round % 3);
        RasterBlit(corner, source, subject.raster, op);
        subject.Expect(RectAt(corner, source.size), [&](Point p) {
            const bool old = subject.Before(p), bit = source.Pixel(p - corner);
            return std::array{old || bit, old != bit, old && bit, bit, old && !bit}[op - ROP_OR];
        });
    }
}

TEST(Raster, RectanglesTravelThroughPackedBuffers) {
    for (int round = 0; round < 100; ++round) {
        const Rect rect = AnyRect();
        Subject from(round % 3), to(0), cropped(0);
        Bytes buffer(PackedSize(SizeOf(rect)));
        ASSERT_TRUE(RasterGetRect(buffer, rect, from.raster));
        const Rect place = RectAt({}, SizeOf(rect));
        ASSERT_TRUE(RasterPutRect(buffer, place, to.raster));
        to.Expect(place, [&](Point p) { return from.Before(p + Point{rect.x0, rect.y0}); });

        RasterGetRect(buffer, rect, cropped.raster);
        EXPECT_TRUE(std::ranges::equal(CropBitmapInPlace(cropped.raster.Bits(), rect).bits, buffer));
    }
}

TEST(Raster, RefusesRectanglesAndBuffersThatDoNotFit) {
    Subject subject(0);
    Bytes buffer(100);
    for (const Rect rect : {Rect{-1, 3, 0, 3}, {0, 40, 0, 3}, {0, 3, 0, 12}, {4, 3, 0, 3}, {0, 3, -1, 3}}) {
        EXPECT_FALSE(RasterFillRect(rect, ALL_SET, subject.raster));
        EXPECT_FALSE(RasterGetRect(buffer, rect, subject.raster));
        EXPECT_FALSE(RasterPutRect(buffer, rect, subject.raster));
    }
    EXPECT_FALSE(RasterGetRect(ByteSpan(buffer).first(3), {0, 8, 0, 1}, subject.raster));
    RasterTogglePixel({40, 0}, subject.raster);
    EXPECT_EQ(subject.bytes, subject.original);
}

TEST(Raster, ReportsABadTagAndInterleavedMemory) {
    Subject subject(1);
    EXPECT_EQ(Printed([&] {
                  RasterResize(1, 1, subject.raster);
                  RasterScrollVertical(1, subject.raster);
                  subject.raster.magic = RecordMagic::MenuBar;
                  RasterInvertRect({}, subject.raster);
                  DestroyRecord{}(&subject.raster);
              }),
              "GLYD program error 1116\nGLYD program error 1112\nGLYD program error 1102\nGLYD program error 8\n");
    EXPECT_EQ(subject.bytes, subject.original);
}

TEST(Raster, AFailedResizeKeepsTheBits) {
    ScriptedHost host;
    const auto raster = RasterCreate(1, 2);
    RasterTogglePixel({2, 1}, *raster);
    host.Fail(Operation::Allocation, 1);
    EXPECT_FALSE(RasterResize(1, 2, *raster));
    EXPECT_EQ(Picture(raster->Bits()), "......../..#.....");
    EXPECT_TRUE(RasterResize(1, 2, *raster));
    EXPECT_EQ(Picture(raster->Bits()), "................");
}

TEST(Raster, ScrollsAndBlanksWhatIsVacated) {
    for (const int by : {-50, -12, -9, -8, -3, 0, 1, 8, 11, 12, 50}) {
        Subject up(0), right(0);
        const Rect all = up.raster.Bounds();
        RasterScrollVertical(by, up.raster);
        up.Expect(all, [&](Point p) { return p.y += by, all.Contains(p) && up.Before(p); });
        RasterScrollHorizontal(by, right.raster);
        right.Expect(all, [&](Point p) { return p.x -= by, all.Contains(p) && right.Before(p); });
    }
}

TEST(Raster, FindsInk) {
    const auto raster = RasterCreate(3, 5);
    EXPECT_EQ(BitmapInkBox(raster->Bits()), (Rect{23, 0, 4, 0}));
    RasterTogglePixel({19, 1}, *raster);
    RasterTogglePixel({3, 3}, *raster);
    EXPECT_EQ(BitmapInkBox(raster->Bits()), (Rect{3, 19, 1, 3}));
    EXPECT_TRUE(RasterHasInk({19, 99, 1, 99}, *raster));
    EXPECT_FALSE(RasterHasInk({4, 18, 0, 99}, *raster));
}

TEST(Raster, AnInvertedOutlineTouchesNoPixelTwice) {
    const std::pair<Rect, std::string> cases[] = {{{3, 1, 3, 0}, ".###..../.#.#..../.#.#..../.###...."},
                                                  {{1, 3, 0, 2}, ".###..../......../.###..../........"},
                                                  {{1, 1, 0, 3}, ".#....../.#....../.#....../.#......"},
                                                  {{5, 9, 1, 1}, "......../.....###/......../........"}};
    for (const auto& [rect, picture] : cases) {
        const auto raster = RasterCreate(1, 4);
        RasterInvertRectOutline(rect, *raster);
        EXPECT_EQ(Picture(raster->Bits()), picture);
    }
}

TEST(Raster, CharactersMoveThePen) {
    const struct {
        char c;
        Point from, to;
        bool draws;
    } cases[] = {{'A', {3, 0}, {11, 0}, true},          {' ', {8, 0}, {16, 0}, false},
                 {CHAR_NOTHING, {3, 0}, {3, 0}, false}, {CHAR_BLOCK, {12, 0}, {15, 0}, true},
                 {'\b', {5, 0}, {0, 0}, false},         {'\n', {5, 9}, {0, 15}, false},
                 {'\r', {5, 2}, {0, 2}, false}};
    for (auto [c, pen, to, draws] : cases) {
        const auto raster = RasterCreate(2, 16);
        RasterDrawChar(c, pen, *raster, ROP_COPY);
        EXPECT_EQ(pen, to) << int{c};
        EXPECT_EQ(RowHasInk(raster->data), draws) << int{c};
    }
}

TEST(Bitmap, TurnsFlipsAndMirrors) {
    Bytes bits = {0xE0, 0x00, 0x80, 0x41};
    const BitmapSpan bitmap{bits, {10, 2}};
    EXPECT_EQ(Picture(*RotateBitmapLeft(bitmap)), ".#/../../../../../../#./#./##");
    EXPECT_EQ(Picture(*RotateBitmapRight(bitmap)), "##/.#/.#/../../../../../../#.");
    FlipBitmapVertical(bitmap);
    MirrorBitmap(bitmap);
    EXPECT_EQ(Picture(bitmap), "#........#/.......###");
    EXPECT_EQ(bits[1], 0x41) << "the spare bits stay";

    ScriptedHost host;
    host.Fail(Operation::Allocation, 1);
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(RotateBitmapLeft(bitmap)); }), "Internal memory allocation error # 1502");
}

TEST(Records, TokensSkipRunsOfDelimiters) {
    std::string_view rest = "||File|Load||";
    EXPECT_EQ(NextToken(rest, '|'), "File");
    EXPECT_EQ(rest, "|Load||");
    EXPECT_EQ(NextToken(rest, '|'), "Load");
    EXPECT_EQ(NextToken(rest, '|'), "");
}
