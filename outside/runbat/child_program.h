// The programs that a batch starts, and the signals that end them together with the program that started them.
#pragma once

#include <optional>
#include <string>

#include "platform/program.h"

// From now on no signal that would end this program (EndingSignals) ends it at once. Each is passed on to the program
// that runs, which is waited for, and StopSignal tells the caller to start nothing more. A signal that was ignored, as
// it is for a program started in the background, stays ignored.
void HoldStops();
// The last of those signals that came; 0 when none has.
int StopSignal();
// The status to end with; after a stop the program ends by that signal instead, as it would have without HoldStops.
int EndAsStopped(int status);

// Runs a program, its name first in the words, with standard output on that descriptor, and gives its exit status;
// none when it could not be started, was ended by a signal or could not be waited for. It is ended too when this
// program is killed, even where that program was started with the death signal ignored. A SIGCHLD that this program was
// started with ignored is set back to the default.
std::optional<int> RunChildProgram(const std::string& path, Arguments words, int output);
