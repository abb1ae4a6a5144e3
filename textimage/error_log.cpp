#include "textimage/error_log.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/format.h"

void LogAppend(std::string_view text) {
    File log(ERROR_LOG, OpenMode::Append);
    log.WriteText(text);
    // In a read-only folder or on a full disk the report would otherwise reach nobody.
    if (!log.Commit())
        ConsoleWrite(Stream::Error, text);
}

void LogError(std::string_view programName, std::string_view message) {
    LogAppend(Format("**** Error(%s): %s\n", programName, message));
}

// Of the causes, only a full disk can be told here: by the free space that is left.
std::string WriteFailure(std::string_view fileName) {
    return Format("Unable to write file: '%s'%s", fileName, FreeBytesFor(fileName) > 0 ? "." : ": the disk is full.");
}
