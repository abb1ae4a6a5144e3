#include "textimage/error_log.h"

#include <tuple>

#include "platform/files.h"
#include "platform/format.h"

void LogAppend(std::string_view text) {
    File log(ERROR_LOG, OpenMode::Append);
    log.WriteText(text);
    std::ignore = log.Commit();
}

void LogError(std::string_view programName, std::string_view message) {
    LogAppend(Format("**** Error(%s): %s\n", programName, message));
}
