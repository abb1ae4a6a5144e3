// The small box that says what the present mode expects. Hints are markup; an empty one is no hint.
#pragma once

#include <string_view>

#include "platform/geometry.h"
#include "platform/scope_guard.h"

// Starts with help on and no hint; false when there is no memory.
bool CreateHelpBox();
void DestroyHelpBox();

void SetHelpHint(std::string_view text);
// These put the old hint back when the guard ends.
ScopeGuard ScopedHelpHint(std::string_view text);
inline ScopeGuard HideHelpHint() { return ScopedHelpHint(""); }
// Leaves the box on the screen as it is, whatever hints are set, until the guard ends.
ScopeGuard FreezeHelpBox();

// The start and the end of a drawing bracket: the box keeps out of the region in between.
void HelpBoxAvoidRegion(Rect region);
void HelpBoxRegionDone();
// The same for a region that another box covers until the guard ends.
ScopeGuard KeepHelpBoxOutOf(Rect region);

bool HelpIsOn();
// These relabel the SYSTEM menu as well.
void HelpOn();
void HelpOff();
// Also marks the layout as changed, so that the setting is kept.
void ToggleHelp();
// Lets the user drag the box.
void MoveHelpBox();
