// From a choice on the main bar to its command.
#pragma once

#include "framework/dialogs/menus.h"
#include "framework/input/events.h"

// Both give EV_NONE, CMD_VIEW_CHANGED or CMD_LAYOUT_CHANGED.
CommandCode RunMenuCommand(MenuChoice choice);
CommandCode RepeatLastCommand();
void ForgetLastCommand();
