// The signals that end a program, for tests that send them.
#pragma once

#include <vector>

// Every signal whose default ends the program, the real-time ones included.
std::vector<int> SignalsThatEnd();
// The same less those that the C library keeps for itself, which no handler can catch.
std::vector<int> CatchableSignalsThatEnd();

// Whether a checker of the build, such as the address sanitizer, catches the signal: it does so in the programs as it
// does here, and they leave it to the checker.
bool CaughtByTheBuild(int signal);

// The C library will not change the action of a signal that it keeps for itself, and a parent such as make may have
// left those ignored; the kernel's own call still takes them back to the default.
void TakeDefaultAction(int signal);
