// RGX, the outline-to-bitmap generator.
#pragma once

#include "platform/program.h"

int GeneratorMain(const Arguments& arguments);
