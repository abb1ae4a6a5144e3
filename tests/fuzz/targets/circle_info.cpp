/*
 * Composes a circle from the input, with a generated font saved as a.bmp, the name that both
 * characters of the seed refer to.
 */
#include "textimage/circle_info.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/generated_font.h"
#include "textimage/programs.h"

std::vector<Bytes> Seeds() {
    return {
        BytesOf(CircleInfoText({120, 12, "out.tif", {60, 60}, {{'A', "a.bmp", {-9, 40}}, {'p', "a.bmp", {30, 5}}}}))};
}

void Fuzz(ByteView input) {
    PutFile("a.bmp", GeneratedFont());
    PutFile("in.ifo", input);
    RunChecked(CircleCompositionMain, {"in.ifo"});
}
