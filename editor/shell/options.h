// The editor's command line.
#pragma once

#include <string>

#include "editor/shell/config_file.h"
#include "framework/input/pointer.h"
#include "framework/screen/display.h"
#include "platform/names.h"
#include "platform/program.h"

struct EditorOptions {
    std::string fontName, configName;  // empty when none is given
    int code = DEFAULT_CHAR;
    bool askForChar = false;
    char workingDrive = CurrentDrive();
    DisplayKind display = DisplayKind::Unknown;
    MouseMode mouse = MouseMode::Detect;
    bool blankScreen = false, imageMode = false, plainBoxes = false, abortPolling = true;
};

// The font and the character count only as the first and the second argument.
EditorOptions ParseOptions(const Arguments& arguments);
void PrintUsage();
