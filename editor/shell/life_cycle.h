// The editor's start-up, main loop and shut-down, and the ways of leaving it.
#pragma once

#include "fontfiles/printing/profile.h"
#include "platform/program.h"

int EditorMain(const Arguments& arguments);

// Every loop that reads commands ends when this is set.
bool QuitRequested();
// Whether the run edits one image file and no font.
bool ImageMode();
// As it was read at start-up.
const PrinterProfile& CurrentPrinterProfile();

void ExitAndSave();
void QuitCommand();
