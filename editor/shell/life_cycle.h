// The editor's start-up, main loop and shut-down, and the ways of leaving it.
#pragma once

#include "platform/program.h"

int EditorMain(const Arguments& arguments);

// Every loop that reads commands ends when this is set.
bool QuitRequested();
// Whether the run edits one image file and no font.
bool ImageMode();
// Whether a printer profile was read at start-up.
bool PrinterProfileFound();

void ExitAndSave();
// False when the user would rather stay.
bool QuitCommand();
