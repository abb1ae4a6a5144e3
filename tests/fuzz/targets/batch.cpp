/*
 * Runs the input as a batch file and asks only for a known exit status; the seeds redirect output,
 * test conditions and start a second batch file that the first has written.
 */
#include "outside/runbat/runbat.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() {
    return {BytesOf("ECHO OFF\r\necho [job1] > \"a b\"\r\necho x=1 >> \"a b\"\r\nREN \"a b\" c\r\n"
                    "IF NOT EXIST d IF NOT ERRORLEVEL 1 DEL c >NUL\r\n"),
            BytesOf("ECHO DEL c >b.bat\r\nIF EXIST b.bat RGX job\r\nb.bat\r\n")};
}

void Fuzz(ByteView input) {
    PutFile("in.bat", input);
    RunChecked(RunbatMain, {"in.bat"});
}
