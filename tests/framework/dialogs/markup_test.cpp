#include "framework/dialogs/markup.h"

#include <gtest/gtest.h>

#include "framework/raster/raster_draw.h"

namespace {

struct Placed {
    Point at;
    std::string text;
};

// Thirty characters wide, of which twenty-nine are used, and four lines high.
constexpr Rect AREA{0, 239, 0, 35};

Bytes Picture(const std::function<void(Raster&)>& draw) {
    const auto raster = RasterCreate(40, 60);
    draw(*raster);
    return {raster->data.begin(), raster->data.end()};
}

TEST(Markup, PlacesEveryPieceAndGivesTheRest) {
    const std::string line(29, 'x');
    const struct {
        std::string markup;
        std::vector<Placed> expected;
        std::optional<std::string> rest;
    } cases[] = {
        {"/l2a\nb/d4c", {{{16, 0}, "a"}, {{0, 8}, "b"}, {{16, 12}, "c"}}},
        {"/l1" + line.substr(4) + " word", {{{8, 0}, line.substr(4)}, {{8, 8}, "word"}}},
        {line + "    \nb", {{{0, 0}, line}, {{0, 8}, "b"}}},
        {"/cfi//ve/c/cagain/c", {{{100, 0}, "fi/ve"}, {{100, 8}, "again"}}},
        {"/copen/", {{{104, 0}, "open"}}},
        {"a/rb/c\nd", {{{0, 0}, "a"}, {{214, 0}, "b/c"}, {{0, 8}, "d"}}},
        {"a//b/\"/qc\r/d", {{{0, 0}, "a/b\"c"}}},
        {"a/eb", {{{0, 0}, "a"}}},
        {"a/sb", {{{0, 0}, "a"}}, "b"},
        {"a\n\n\nd\ne f", {{{0, 0}, "a"}, {{0, 24}, "d"}}, "e f"},
        {EscapeMarkup("/ca/c/e"), {{{0, 0}, "/ca/c/e"}}},
        {"\n\n" + line + line + "yz", {{{0, 16}, line}, {{0, 24}, line}}, "yz"},
        {"/r" + line + "yz", {{{0, 0}, line}, {{0, 8}, "yz"}}},
        {"/l~a/d b", {}},
    };
    for (const auto& c : cases) {
        const Bytes drawn =
            Picture([&](Raster& raster) { EXPECT_EQ(DrawMarkupText(c.markup, AREA, &raster), c.rest); });
        const Bytes expected = Picture([&](Raster& raster) {
            for (Placed piece : c.expected)
                for (const char character : piece.text)
                    RasterDrawChar(character, piece.at, raster, ROP_COPY);
        });
        EXPECT_TRUE(drawn == expected) << c.markup;
    }
}

}  // namespace
