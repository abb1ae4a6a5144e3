/*
 * Prints a character through a printer profile made from the input.
 */
#include "fontfiles/printing/profile.h"
#include "tests/fuzz/editor_user.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() {
    return {BytesOf("printer laserjetii file, columns 80, rows 24, tab 8, backspace 08 20 08;\n"
                    "path \"a \"\"b\", portrait tambfont.prf, landscape tambland.prf\n"),
            BytesOf("printer 32, columns 80, rows 24, tab 8, backspace 08; path ., portrait a, landscape b\n")};
}

void Fuzz(ByteView input) {
    // Every port is a file, so that no real printer is reached.
    std::vector<ScopeGuard> ports;
    for (const char* port : {"KV_LPT1", "KV_LPT2", "KV_LPT3", "KV_COM1", "KV_COM2", "KV_PRN"})
        ports.push_back(ScopedSetting(port, "port"));
    PutFile("tambfont.pro", input);
    PutFile("a.fon", HouseFontBytes(SeedFont()));
    // The print command is queued and false returned in one call, so its keys come before the Escs
    // with which the host backs out.
    RunEditor({"a.fon", "A", "/b"}, {.act = [] { return QueueText("ptAp\r"), false; }});
}
