// halvex [-s] input output: turns every character of a font into its outline, with -s also shadowed.
#pragma once

#include "platform/program.h"

int EffectsMain(const Arguments& arguments);
