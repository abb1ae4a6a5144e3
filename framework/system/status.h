// How a command that works on files ended.
#pragma once

enum class Status {
    Done = 0,
    DoneBlank = 1,  // successes to which a command gives a meaning of its own, such as a blank font
    DoneOtherwise = 2,
    WriteError = -1,
    ReadError = -2,
    InternalError = -4,
    OpenError = -5,
    FormatError = -6,
    Abandoned = -7,  // by the user, or after a message of the command's own
    OtherError = -8,
};

constexpr bool Succeeded(Status status) { return status >= Status::Done && status <= Status::DoneOtherwise; }

// Tells the user of a failure; true for a success. Internal errors are numbered from the caller's base.
bool ReportStatus(Status status, int base);
