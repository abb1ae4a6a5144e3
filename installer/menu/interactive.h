// The installer with its menus, from finding the typefaces to writing the batch file.
#pragma once

#include "installer/menu/parameters.h"

struct MenuOptions {
    bool mouse = true;
    bool descriptions = true;  // read from the outline files
    bool listing = false;      // print the catalogue and the descriptions as they are read
};

void InstallFromMenus(InstallParameters& parameters, MenuOptions options);
