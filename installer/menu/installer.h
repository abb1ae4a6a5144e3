// OTIXMENU: collects what is to be installed, and writes the batch file that makes the fonts.
#pragma once

#include "platform/program.h"

int InstallerMain(const Arguments& arguments);
