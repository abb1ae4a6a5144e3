/*
 * Runs the generator on the input as a job, beside the character set and outline that the seed
 * names, and reads the font back.
 */
#include "installer/generator/char_set_file.h"
#include "installer/generator/generator_font.h"
#include "installer/generator/job_file.h"
#include "outside/rgx/rgx.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() { return {BytesOf(GeneratorJobText({"f", "b", "c", 10, 300, 150, 12, 30, true, true}))}; }

void Fuzz(ByteView input) {
    CharSetFile slots{};
    slots['A'] = 'A';
    slots['V'] = 'V';
    PutFile("c", CharSetBytes(slots));
    static const Bytes outline = FileBytes(KV_DATA_DIR "/FREE0002.OLX");
    PutFile("f", outline);
    PutFile("in.job", input);
    // The input names its own output file, so a successful run need not leave one called b.
    if (RunChecked(GeneratorMain, {"in.job"}) == 0 && FileExists("b"))
        Require(ParseGeneratorFont(ReadFile("b").value()).has_value(), "the font can be read");
}
