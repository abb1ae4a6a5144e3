/*
 * Reads the input as a soft font, writes it again and compares, then does the same kind of check
 * on the output of the effects program.
 */
#include "effects/halvex.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() { return {SoftFontBytes(SeedFont()), SoftFontBytes(SeedFont(), ORIENTATION_LANDSCAPE)}; }

void Fuzz(ByteView input) {
    if (const SoftFontFile font = ReadSoftFont(input); font.fault == SoftFontFault::None) {
        Bytes again;
        WriteSoftHeader(again, font.header);
        // Codes without a character are skipped and must still be empty after rereading. Only
        // characters are compared, not headers.
        for (int code = 0; code < CHAR_CODES; ++code)
            if (font.chars[code])
                WriteSoftChar(again, code, *font.chars[code]);
        Require(ReadSoftFont(again).chars == font.chars, "the characters can be written as they were read");
    }
    PutFile("in.usp", input);
    if (RunChecked(EffectsMain, {"-s", "in.usp", "out.usp"}) == 0)
        Require(ReadSoftFont(FileBytes("out.usp")).fault == SoftFontFault::None, "the output can be read");
}
