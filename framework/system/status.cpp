/*
 * Turns a command's final status into a yes-or-no answer, telling the user of a failure unless it
 * was Abandoned, which fails silently.
 */
#include "framework/system/status.h"

#include "framework/dialogs/messages.h"

bool ReportStatus(Status status, int base) {
    if (Succeeded(status))
        return true;
    switch (status) {
    case Status::WriteError: ReportDiskWriteError(); break;
    case Status::ReadError: ReportDiskReadError(); break;
    case Status::OpenError: ShowMessage("\n\n/cError opening file/c"); break;
    // Three numbers are used from base up: 9100 would give 9100, 9101 and 9102.
    case Status::InternalError: ReportProgramError(base); break;
    case Status::FormatError: ReportProgramError(base + 1); break;
    case Status::OtherError: ReportProgramError(base + 2); break;
    case Status::Abandoned: break;
    default: ReportProgramError(9005);
    }
    return false;
}
