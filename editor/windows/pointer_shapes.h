// The pointer's shape in each of the editor's modes.
#pragma once

#include "platform/input.h"

extern const PointerShape BUSY_POINTER;
extern const PointerShape PICK_POINTER;
