#include "installer/generator/char_set_file.h"
#include "installer/generator/generator_font.h"
#include "installer/generator/job_file.h"
#include "outside/rgx/rgx.h"
#include "platform/format.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() { return {BytesOf(GeneratorJobText({"f", "b", "c", 10, 300, 150, 12, 30, true, true}))}; }

void Fuzz(ByteView input) {
    ParseGeneratorJob(AsText(input));
    CharSetFile slots{};
    slots['A'] = 'A';
    slots['V'] = 'V';
    PutFile("in.csd", CharSetBytes(slots));
    // The last line for a key holds, so no name leads out of the sandbox.
    PutFile("in.job", Format("%s\nfont=%s/FREE0002.OLX\nbmapname1=out.bmp\ncsd=in.csd\n",
                             AsText(input).substr(0, AsText(input).find('\x1A')), KV_DATA_DIR));
    if (RunChecked(GeneratorMain, {"in.job"}) == 0)
        Require(ParseGeneratorFont(FileBytes("out.bmp")).has_value(), "the font can be read");
}
