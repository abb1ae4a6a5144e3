/*
 * Parses the input as a character map, checks that its character set survives being written and
 * read, then converts the generated font with it to both kinds of output.
 */
#include "installer/converter/converter.h"
#include "installer/generator/char_set_file.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/generated_font.h"

std::vector<Bytes> Seeds() { return {BytesOf("8U Roman\r\n32 32\r\n65 65\r\n0 86\r\n255 112\r\n")}; }

void Fuzz(ByteView input) {
    const CharSetFile slots = CharSetOfMap(ParseMapFile(AsText(input)));
    Require(ParseCharSet(CharSetBytes(slots)) == slots, "a character set can be read back");
    PutFile("in.bmp", GeneratedFont());
    PutFile("in.qmf", input);
    for (const char* name : {"out.fon", "out.usp"})
        RunChecked(ConverterMain, {"in.bmp", name, "in.qmf", "-k", "-m"});
}
