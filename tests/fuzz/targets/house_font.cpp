/*
 * Reads the input as a house font directly, then passes it through the effects program and checks
 * the result.
 */
#include "effects/halvex.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() {
    return {HouseFontBytes(SeedFont()), HouseFontBytes(SeedFont(), 1), HouseFontBytes(SeedFont(), 3)};
}

void Fuzz(ByteView input) {
    // The characters are dropped: reading any code, present in the font or not, just has to come
    // back.
    if (const auto font = ReadHouseHeader(input))
        for (int code = 0; code < CHAR_CODES; ++code)
            ReadHouseChar(input, *font, code);
    PutFile("in.fon", input);
    if (RunChecked(EffectsMain, {"-s", "in.fon", "out.fon"}) == 0)
        Require(ReadHouseHeader(FileBytes("out.fon")).has_value(), "the output can be read");
}
