// The installer without its menus: everything comes from the command line.
#pragma once

#include <span>
#include <string>

#include "installer/menu/parameters.h"

void InstallFromCommandLine(InstallParameters& parameters, std::span<const std::string> arguments);
