// The files that the installer leaves for its caller: the character set, the batch file and the list of new fonts.
#pragma once

#include <cstdint>

#include "installer/generator/map_file.h"
#include "installer/menu/parameters.h"

// Both end the program when a file cannot be written. The batch file of an earlier run goes first, as it would read the
// new files.
void WriteCharSetFile(const MapFile& map);
// Asks at the console about fonts that exist, unless that is decided. A name that would change what a line of the batch
// file does ends the program too, and so do sizes of which none leaves a font to make or keep.
void WriteInstallBatch(const InstallParameters& parameters);

// Roughly the bytes of all the printer fonts, and of the largest once more for the generator's output.
int64_t EstimateDiskSpace(const InstallParameters& parameters);
