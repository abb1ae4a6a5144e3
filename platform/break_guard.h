// The break: Ctrl-C, closing the window, SIGINT and SIGTERM, and for a program that asks, SIGHUP. Unguarded, it ends
// the program.
#pragma once

#include "platform/scope_guard.h"

// A hangup comes when the terminal that the program was started from closes. A window outlives that terminal, and so
// may the work shown in it.
enum class Hangup { Ends, Breaks };

// From now on a break only leaves a mark for TakeBreak. A hangup that the program ignores stays ignored.
void InstallBreakGuard(Hangup hangup = Hangup::Ends);
// Harmless when no guard is installed.
void RemoveBreakGuard();

// True once for all the breaks since the last call.
bool TakeBreak();

// Until the guard that it gives ends, every other signal that would end the program raises SIGTERM, so that the
// program ends through its owners: a terminal is put back, and whatever the owners clean up is cleaned. One that is
// ignored or caught by another stays so, and a fault of the program's own still ends it at once.
ScopeGuard BreakOnEveryEnding();
