// The files that the installer leaves for its caller: the character set, the batch file and the list of new fonts.
#pragma once

#include <cstdint>

#include "installer/generator/map_file.h"
#include "installer/menu/parameters.h"

// Writes the character set, the list of new fonts and the batch file, once all three are composed, so that a refusal,
// or Esc at the console's question about fonts that exist, leaves the files of an earlier run as they were. Refused: a
// map that gives the generator no character, a folder for the fonts that is not there, an outline that a font needs and
// that cannot be read, a name that would change what a line of the batch file does, and sizes of which none leaves a
// font to make or keep. A write that fails leaves none of the new files. Each ends the program.
void WriteInstallBatch(const InstallParameters& parameters, const MapFile& map);

// Roughly the bytes of all the printer fonts, and of the largest once more for the generator's output.
int64_t EstimateDiskSpace(const InstallParameters& parameters);
