// ROLVFONT: the command-line front end of the text-image programs.
#pragma once

#include "platform/program.h"

int RolvfontMain(const Arguments& arguments);
