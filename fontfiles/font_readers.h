// The editor's reading of font files, with its messages.
#pragma once

#include "fontfiles/banded_font.h"
#include "framework/system/status.h"

struct LoadedFont : BandedFont {
    // ReadError for a file that is cut or damaged. Abandoned by the user, or after a message.
    Status status = Status::Done;
    // The bands had to be converted. Otherwise the bytes are the file's own.
    bool converted = true;
};

// Warns of a version other than the editor's. Three passes, and the baseline of version 3, are converted.
LoadedFont LoadHouseFont(ByteView file);
// Either orientation. The space is the font's pitch, whatever block the file has for it.
LoadedFont LoadSoftFont(ByteView file);
