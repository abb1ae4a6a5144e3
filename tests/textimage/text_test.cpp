/*
 * Checks the way from a text argument to its width: ResolveText fetches the text, TextCodes
 * decodes its escapes, and a TranslationMap replaces codes before widths are looked up.
 */
#include "textimage/text.h"

#include <gmock/gmock.h>

#include "tests/support/sandbox.h"
#include "textimage/width_table.h"

namespace {

using namespace std::literals;

TEST(Text, Escapes) {
    // Digits after a backslash are decimal, at most three: \101 gives 101, and \9999 gives 999 and
    // then the character 9. Hex takes up to two digits, an unknown letter is dropped with its
    // backslash, and a zero byte ends the text; the sv suffix keeps that byte in the literal.
    const struct {
        std::string_view text;
        std::vector<int> codes;
    } cases[] = {
        {R"(A\x41\101\n)", {65, 65, 101, 10}},
        {R"(\'\\\B\f\R\t)", {39, 92, 8, 12, 13, 9}},
        {R"(\q7)", {55}},
        {R"(\X4g\xFf0\xg)", {4, 103, 255, 48, 0, 103}},
        {R"(\9999\7a)", {999, 57, 7, 97}},
        {"\xE9\\", {233}},
        {"AB\0CD"sv, {65, 66}},
        {"AB\\\0CD"sv, {65, 66}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCodes(c.text), c.codes) << c.text;
}

TEST(Text, ComesFromTheFirstLineOfAFile) {
    Sandbox sandbox;
    PutFile("two", "caf\xE9\r\nsecond\r\n");
    PutFile("long", std::string(3000, 'x'));
    PutFile("empty", "");
    EXPECT_EQ(ResolveText("@two"), "caf\xE9");
    EXPECT_EQ(ResolveText("@long"), std::string(2047, 'x'));
    EXPECT_EQ(ResolveText("@empty"), "");
    EXPECT_EQ(ResolveText("@missing"), std::nullopt);
    EXPECT_EQ(ResolveText("two"), "two");
}

TEST(TranslationMap, MapsCodesAndWidths) {
    Sandbox sandbox;
    PutFile("a.qmf", "8U 1 2\n66 5542\n67 6501\n68 6500\n69 -4\n");
    TranslationMap map;
    ASSERT_TRUE(LoadTranslationMap(map, "a.qmf"));
    // Loading the same name again must not read the file, so the lookups below still expect the
    // first contents.
    PutFile("a.qmf", "not read again\n");
    ASSERT_TRUE(LoadTranslationMap(map, "a.qmf"));

    const WidthTable widths = BuildWidthTable().value();
    // An id of 6500 is accepted, while 6501 and -4 are ignored and leave their codes unchanged.
    const struct {
        int code, id, width;
    } cases[] = {{65, 65, 320}, {66, 5542, 414}, {67, 67, 278}, {68, 6500, 0}, {69, 69, 255}, {300, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapCode(map, c.code), c.id) << c.code;
        EXPECT_EQ(CodeWidth(widths, map, c.code), c.width) << c.code;
    }

    // A failed load leaves no old entries behind: 66 stands for itself again.
    EXPECT_FALSE(LoadTranslationMap(map, "missing.qmf"));
    EXPECT_EQ(MapCode(map, 66), 66);
    EXPECT_EQ(TextWidth(widths, map, "0 \\77"), 704);
}

}  // namespace
