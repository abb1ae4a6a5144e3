// One block, larger than any bitmap and held from start-up on, for work that must not fail for lack of memory. Nothing
// stays in it from one command to the next.
#pragma once

#include "platform/bytes.h"

[[nodiscard]] bool CreateScratchBuffer();
void DestroyScratchBuffer();
// Blank each time.
ByteSpan ScratchBuffer();
