// What a TIFF file's structure says of itself, for checks that readers are too lenient to make.
#pragma once

#include <string>
#include <vector>

#include "platform/bytes.h"

// The places in a little-endian file where its first directory, or a value that does not stand in its entry, begins
// off a word boundary: "directory 4275", "tag 273 at 5561". Empty for a sound file.
std::vector<std::string> OffWordBoundaries(ByteView tiff);
