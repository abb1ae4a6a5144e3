// RUNBAT: runs the batch files that the toolkit writes.
#pragma once

#include <string_view>

#include "outside/runbat/child_program.h"
#include "platform/program.h"

// Runs the batch file of that DOS name, and those to which it hands over. It knows ECHO, DEL, REN, IF [NOT] EXIST,
// IF [NOT] ERRORLEVEL, '>' and '>>'; a line that names a batch file hands over to it, and any other starts a program,
// never through a shell. The lines themselves are not shown. A failing line does not stop the run, but makes the
// result 1 instead of 0, and is reported on standard error under the name of the reporter, the program that the user
// ran. Under HoldStops a stop ends the run after the program that it reached, with 1.
int RunBatchFile(std::string_view name, std::string_view reporter = "RUNBAT");

int RunbatMain(const Arguments& arguments);
