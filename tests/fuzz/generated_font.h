// A small font as the outline generator makes them.
#pragma once

#include "platform/bytes.h"

// It holds the ids of the space, 'A', 'V' and 'p', and a kern pair.
Bytes GeneratedFont(bool runLength = true);
