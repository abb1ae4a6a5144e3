// A band line, one byte to a column, sent to the printer as eight rows of raster graphics.
#pragma once

#include "fontfiles/printing/profile.h"
#include "platform/bytes.h"

// Moves down by the pending skip and prints the line, which leaves the print position eight dots lower. For a line
// without dots it does neither, and gives false. A negative draft value moves PCL's rows that many dots to the right.
bool SendBandLine(ByteView line, int draft, int pendingSkip, PrinterModel model);
