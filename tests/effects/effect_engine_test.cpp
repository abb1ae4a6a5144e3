/*
 * Runs character effects on tiny pictures and compares the dots that result. Applied loads the
 * rows into a work bitmap, applies the effects and turns the black part back into a picture,
 * position included. The tests cover rings and core, fill patterns, and shadows.
 */
#include "effects/effect_engine.h"

#include <gtest/gtest.h>

#include "tests/support/picture_font.h"
#include "tests/support/sandbox.h"

namespace {

using Rows = std::vector<std::string>;

// The character's first dot lies in row 8 and column 8, so patterns begin at its corner.
CharPicture Applied(const Rows& rows, const Effects& effects) {
    // Filled with ones, so memory that loading fails to clear would turn up as ink.
    Bytes block(4096, 0xFF);
    WorkBitmap bitmap{block, {.left = 7, .right = 7, .top = 8, .bottom = 7}};
    EXPECT_TRUE(LoadWorkBitmap(bitmap, CharOfPicture({.advance = 1, .rows = rows}), 6));
    const auto apply = [&](const Arguments&) {
        ApplyEffects(bitmap, effects);
        return 0;
    };
    RunEntry(apply, {});
    return PictureOfChar(BlackChar(bitmap));
}

}  // namespace

TEST(EffectEngine, PassesPeelTheBandAndLeaveTheCore) {
    const Rows square(5, "#####");
    // Each pass peels one ring off the 5 by 5 square. After one pass the core is 3 by 3, after two
    // a single dot, which is why the fourth case shows a ring, a gap and a dot.
    const std::pair<EffectSpec, Rows> cases[] = {
        {{true, 1, 0, FILL_HOLLOW}, {"#####", "#...#", "#...#", "#...#", "#####"}},
        {{true, 2, 0, FILL_HOLLOW}, {"#####", "#####", "##.##", "#####", "#####"}},
        {{true, 1, 1, FILL_SOLID}, square},
        {{true, 1, 2, FILL_SOLID}, {"#####", "#...#", "#.#.#", "#...#", "#####"}},
        {{true, 999, -1, FILL_SOLID}, {}},
        {{false, 1, 1, FILL_SOLID}, {}}};
    for (const auto& [spec, expected] : cases)
        EXPECT_EQ(Applied(square, {.character = spec}).rows, expected);
}

TEST(EffectEngine, PatternsFillTheCore) {
    // One byte a row, the high bit at the left.
    const Bytes tiles[] = {{0x80, 0, 0, 0, 0x08, 0, 0, 0},
                           {0xC0, 0, 0, 0, 0x0C, 0, 0, 0},
                           {0x88, 0, 0, 0, 0x22, 0, 0, 0},
                           {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0},
                           {0xCC, 0xCC, 0, 0, 0x33, 0x33, 0, 0},
                           {0xCC, 0, 0x33, 0, 0xCC, 0, 0x33, 0},
                           {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33},
                           {0x33, 0x33, 0xFF, 0xFF, 0xCC, 0xCC, 0xFF, 0xFF},
                           {0xF3, 0xF3, 0xFF, 0xFF, 0x3F, 0x3F, 0xFF, 0xFF}};
    for (int pattern = 1; pattern <= 9; ++pattern)
        EXPECT_EQ(Applied(Rows(8, "########"), {.character = {.active = true, .fillPattern = pattern}}),
                  PictureOfChar({.dots = {{8, 8}, tiles[pattern - 1]}, .advance = 1}))
            << pattern;
}

TEST(EffectEngine, ShadowsFollowTheirVector) {
    // The dot is repeated along the vector, y downwards, without its own place. For 4, 2 the
    // copies fill columns 1 to 4 in rows 1, 1, 2 and 2.
    const std::pair<Point, CharPicture> cases[] = {{{3, 3}, {1, 1, -1, {"#..", ".#.", "..#"}}},
                                                   {{4, 2}, {1, 1, -1, {"##..", "..##"}}},
                                                   {{-1, 3}, {1, -1, -1, {".#", "#.", "#."}}},
                                                   {{-2, -2}, {1, -2, 2, {"#.", ".#"}}},
                                                   {{0, 0}, {1}}};
    for (const auto& [vector, expected] : cases)
        EXPECT_EQ(Applied({"#"}, {.shadow = {.active = true, .fillPattern = FILL_SOLID}, .shadowVector = vector}),
                  expected);
}
