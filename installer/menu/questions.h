// What the installer asks at the console, after the menus.
#pragma once

#include "installer/menu/parameters.h"

void Chime();

// Leaves in the parameters only the installation programs and the download set that the user wants.
void AskAboutInstallation(InstallParameters& parameters);
// Whether to make existing fonts again. Esc ends the program.
bool AskOverwrite();
