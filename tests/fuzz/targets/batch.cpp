#include "outside/runbat/batch_line.h"
#include "outside/runbat/runbat.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() {
    return {
        BytesOf("ECHO OFF\r\necho [job1] > \"a b\"\r\necho x=1 >> \"a b\"\r\nREN \"a b\" c\r\n"
                "IF NOT EXIST d IF NOT ERRORLEVEL 1 DEL c >NUL\r\n")};
}

void Fuzz(ByteView input) {
    // Only lines that can neither start a program nor leave the sandbox are run; all are taken apart.
    std::string harmless;
    for (const std::string& line : Split(DecodeText(input), '\n')) {
        const std::vector<std::string> words = BatchWords(ParseBatchLine(line).command);
        const std::string verb = words.empty() ? "" : UppercaseString(words[0]);
        if ((verb == "ECHO" || verb == "DEL" || verb == "REN") && line.find_first_of("/\\:") == std::string::npos)
            harmless += (line.size() % 2 ? "IF NOT ERRORLEVEL 1 " : "") + line + '\n';
    }
    PutFile("in.bat", harmless);
    RunChecked(RunbatMain, {"in.bat"});
}
