/*
 * Takes the input as a circle job through two programs in turn, preparation and layout.
 */
#include "textimage/circle_job.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/generated_font.h"
#include "textimage/programs.h"

std::vector<Bytes> Seeds() {
    return {BytesOf("3\n0\n40\n0\n40\n0\n0\n0\n0\n0\n300\n300\nAV p\n\nout.tif\n\n"),
            BytesOf("0\n90\n40\n0\n45\n1\n0\n0\n120\n10\n300\n150\nA\\x56\\112\n\nout.tif\n\n"),
            BytesOf("3\n90\n0\n5\n0\n1\n0\n0\n120\n0\n300\n300\nApp\n\nout.tif\n\n")};
}

void Fuzz(ByteView input) {
    PutFile(CircleJobFileName(UNNUMBERED_JOB), input);
    PutFile("face.olx", "");
    PutFile(std::string(GENERATED_FONT), GeneratedFont());
    // Layout runs only on a job that preparation accepted. The generated font already lies under
    // the name that layout is given.
    if (RunChecked(CirclePreparationMain, {"face.olx"}) == 0)
        RunChecked(CircleLayoutMain, {"face.olx", std::string(GENERATED_FONT)});
}
