/*
 * Converts the input, taken as a generator's font, to house and soft fonts, and requires whatever
 * a successful run writes to be readable.
 */
#include "installer/converter/converter.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/generated_font.h"

std::vector<Bytes> Seeds() { return {GeneratedFont(true), GeneratedFont(false)}; }

void Fuzz(ByteView input) {
    PutFile("in.bmp", input);
    // Maps the four ids that the generated font holds: space, 'A', 'V' and 'p'.
    PutFile("in.qmf", "0U\n32 32\n65 65\n86 86\n112 112\n");
    for (const char* version : {"-v1", "-v3", "-v4"})
        if (RunChecked(ConverterMain, {"in.bmp", "out.fon", "in.qmf", version, "-k"}) == 0)
            Require(ReadHouseHeader(FileBytes("out.fon")).has_value(), "the house font can be read");
    for (const char* name : {"out.usp", "out.usl"})
        if (RunChecked(ConverterMain, {"in.bmp", name, "in.qmf", "-v2"}) == 0)
            Require(ReadSoftFont(FileBytes(name)).fault == SoftFontFault::None, "the soft font can be read");
}
