// A TrueType or a CFF font with bytes changed, wrapped and drawn. The first byte chooses the font; each four after it
// put the fourth byte at the place in the font that the first three give.
#include "installer/generator/char_set_file.h"
#include "installer/generator/generator_font.h"
#include "installer/generator/job_file.h"
#include "outside/rgx/rgx.h"
#include "tests/fuzz/fuzz.h"

// Untouched, then with the glyph count of maxp and the count of the charstrings changed.
std::vector<Bytes> Seeds() { return {{0}, {1}, {0, 0, 0x01, 0x9C, 0}, {1, 0, 0x13, 0x8F, 0}}; }

void Fuzz(ByteView input) {
    static const Bytes fonts[] = {FileBytes("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"),
                                  FileBytes("/usr/share/fonts/truetype/inconsolata/Inconsolata.otf")};
    Bytes font = fonts[!input.empty() && input[0] % 2 == 1];
    for (size_t at = 1; at + 4 <= input.size(); at += 4)
        font[(input[at] << 16 | input[at + 1] << 8 | input[at + 2]) % font.size()] = input[at + 3];
    PutFile("f.ttf", font);
    if (RunChecked(GeneratorMain, {"--wrap", "f.ttf", "F.OLX"}) != 0)
        return;
    CharSetFile slots{};
    for (int code = ' '; code < 127; ++code)
        slots[code] = code;
    PutFile("c", CharSetBytes(slots));
    PutFile("in.job", GeneratorJobText({"F.OLX", "b", "c", 12, 300, 300, 0, 0, true, true}));
    if (RunChecked(GeneratorMain, {"in.job"}) == 0)
        Require(ParseGeneratorFont(ReadFile("b").value()).has_value(), "the font can be read");
}
