// The order in which the editor interprets keys and buttons.
#pragma once

#include "framework/input/events.h"

struct EditBuffer;

// The next event that is left after window keys, the repeat key, help, character keys and the menu bar. A command that
// ran may have closed any window: the code is then CMD_LAYOUT_CHANGED, and references to windows must not be used.
PointedEvent GetCommand();

// Both give true when the code was theirs.
bool HandleWindowKey(CommandCode code);
bool HandleCharacterKey(CommandCode code, EditBuffer* buffer);
