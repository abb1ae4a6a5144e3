/*
 * Starts the editor with the input as its configuration. The user does nothing, so the run is
 * start-up, backing out and the checks at the end.
 */
#include "tests/fuzz/editor_user.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() {
    return {
        BytesOf("DEF CHAR 65\n\rIMAGE DEF 5\n\rFONT DEF 2\n\rDEF BITMAP 40 320\n\rHELP 1\n\rFONT FILE a.fon\n\r"
                "FONT PATH .\n\rWINDOW 6 360 17 463 65 8 8 1\n\rWINDOW 300 620 20 300 2047\n\r")};
}

void Fuzz(ByteView input) {
    PutFile("glyd.cfg", input);
    PutFile("a.fon", HouseFontBytes(SeedFont()));
    RunEditor({"/c"}, {.act = [] { return false; }});
}
