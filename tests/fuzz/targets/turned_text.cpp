/*
 * Draws turned text with the input as the font.
 */
#include "platform/format.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/generated_font.h"
#include "textimage/programs.h"

std::vector<Bytes> Seeds() { return {GeneratedFont(true), GeneratedFont(false)}; }

void Fuzz(ByteView input) {
    PutFile("in.bmp", input);
    // Taken from the length, so the same input gives the same angle: 10 bytes make 370, hence 10
    // degrees.
    const std::string angle = Format("%d", input.size() * 37 % 360);
    RunChecked(RotatedTextMain, {"in.bmp", angle, "AV pp", "out.tif", "$", "0", "32000", "20"});
}
