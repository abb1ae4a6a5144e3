// One round of the editor's main loop.
#pragma once

// Runs the handler of the region that the pointer is in, until that returns.
void HandleRegionUnderPointer();
