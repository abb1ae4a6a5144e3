/*
 * Reads the input as a catalogue twice, first directly to check the labels, then as the OTIX.DAT
 * of an installer run.
 */
#include "installer/menu/catalogue.h"
#include "installer/menu/installer.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() { return {FileBytes(KV_DATA_DIR "/OTIX.DAT")}; }

void Fuzz(ByteView input) {
    // Empty files under outline names; FREE0001 is the one that the command line below asks for.
    for (const char* outline : {"FREE0001.OLX", "FREE0002.OLX", "ODD.OLX"})
        PutFile(outline, "");
    for (const TypefaceEntry& entry : ReadOutlineCatalogue(AsText(input), "", true))
        Require(entry.label.size() == TypefaceEntry().label.size(), "every label has the same length");
    PutFile("OTIX.DAT", input);
    PutFile("US.QMF", "0U\n65 65\n");
    PutFile("RGX.EXE", "");
    RunChecked(InstallerMain, {"-q", "2PORT", "US", "FREE0001", "10"});
}
