// The editor's writing of font files, with its progress boxes and messages. Both writers commit the file when all has
// gone well, and otherwise leave its target as it was.
#pragma once

#include <string_view>

#include "fontfiles/banded_font.h"
#include "framework/system/status.h"

// The LaserJet Plus takes no code below 32, and no character over 128 dots.
enum class PrinterSeries { SeriesII, LaserJetPlus };

// Done or WriteError.
Status SaveHouseFont(const BandedFont& font, File& file);
// In the orientation of the font's attributes. The space gives the pitch and has no block; any other character with
// no bitmap but a forward advance is written as a blank one, before the first bitmap and after the last too.
// Abandoned, after a message, when the format cannot hold the font.
Status SaveSoftFont(const BandedFont& font, File& file, std::string_view fontName, PrinterSeries series);
