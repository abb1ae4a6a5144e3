// The break: Ctrl-C, closing the window, SIGINT and SIGTERM. Unguarded, it ends the program.
#pragma once

// From now on a break only leaves a mark for TakeBreak.
void InstallBreakGuard();
// Harmless when no guard is installed.
void RemoveBreakGuard();

// True once for all the breaks since the last call.
bool TakeBreak();
