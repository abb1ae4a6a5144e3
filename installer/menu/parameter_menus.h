// The round of menus that sets the parameters of an installation.
#pragma once

#include "installer/menu/parameters.h"

// The map list's only entry when the data folder holds no map: the name of no file.
constexpr std::string_view NO_MAP_NAME = "??.???";

// Goes round until the user wants the fonts made, or leaves, which ends the program. With `exitRequest` it begins by
// asking whether to leave. There must be a typeface.
void RunParameterCycle(InstallParameters& parameters, bool exitRequest);
