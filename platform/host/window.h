// The desktop window in which a graphics program runs. It opens when the program sets a graphics mode; without a
// display that ends the program with a message and status 1.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

std::unique_ptr<Host> MakeWindowHost(std::string title);
