// The signals whose default ends the program, and the one guard that deletes temporaries when one comes.
#pragma once

#include <csignal>
#include <span>
#include <string>

#include "platform/scope_guard.h"

// Every signal from 1 to the last real-time one whose default ends the program and that a program can catch: the
// fault signals, PIPE and the real-time ones included. The first real-time signals, which the C library keeps for
// itself, refuse a handler and are not among them.
std::span<const int> EndingSignals();

// While a temporary bears a name, a signal that ends the program deletes it first. The guard is installed once in a
// process, on every ending signal that is at its default then, and with no name pending it ends the program as the
// default would. A signal that the program ignores or catches is left to it: the program ends, if at all, through the
// owners. The library's signals are held back while a name is pending. Returns the slot, -1 when none is free (the
// temporary is then deleted only on the ordinary ways out).
int HoldPendingName(const std::string& path);
// Harmless for -1.
void ReleasePendingName(int& slot);

// Whether a signal with this action ends the program as its default does: at the default, or taken by the guard. A
// program takes for itself only such signals, so that what a checker of the build or its caller set stays.
bool EndsByDefault(const struct sigaction& action);
// Deletes the pending temporaries and gives the signal its default, so that the signal, raised again, ends the program
// once the handler that calls this returns. For a handler that must not go on after a fault of the program's own.
void EndAsDefault(int signal);
// True for a fault that the kernel reports once more: the step that faulted, come again, cannot be waited out. The
// first report is taken as any signal, since a tracer may send one as the kernel would.
bool IsOwnFault(int signal, const siginfo_t& info);

// Puts back what a program had for a signal before it caught or ignored it. Where that was the default, the guard
// takes the signal again once it is installed, so that a temporary made later is still deleted.
void RestoreEnding(int signal, const struct sigaction& previous);

// Until the guard that it gives ends, every signal that would end the program waits, the library's included; one that
// came meanwhile is delivered then. For steps that must not be parted.
ScopeGuard HoldBackEndings();
