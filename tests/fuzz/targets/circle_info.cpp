#include "textimage/circle_info.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/generated_font.h"
#include "textimage/programs.h"

std::vector<Bytes> Seeds() {
    return {
        BytesOf(CircleInfoText({120, 12, "out.tif", {60, 60}, {{'A', "a.bmp", {-9, 40}}, {'p', "a.bmp", {30, 5}}}}))};
}

void Fuzz(ByteView input) {
    // No name may lead out of the sandbox.
    CircleInfoFile info = ParseCircleInfo(AsText(input));
    info.output = "out.tif";
    for (ComposeEntry& entry : info.entries)
        entry.bitmap = "a.bmp";
    PutFile("a.bmp", GeneratedFont());
    PutFile("in.ifo", CircleInfoText(info));
    RunChecked(CircleCompositionMain, {"in.ifo"});
}
