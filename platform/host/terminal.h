// The terminal as the text screen. It is taken over only while the text screen is up; one that is absent or smaller
// than 80 x 25 ends the program with a message and status 1.
#pragma once

#include <memory>

#include "platform/host.h"

std::unique_ptr<Host> MakeTerminalHost();
