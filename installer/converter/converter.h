// OTIXFILE, which turns a generator bitmap font into a printer font.
#pragma once

#include "platform/program.h"

int ConverterMain(const Arguments& arguments);
