// The commands of the MODIFY menu that transform a whole character.
#pragma once

#include "editor/drawing/transforms.h"
#include "editor/windows/edit_window.h"

void ScaleCommand(EditWindow& window);
void SlantBitmap(EditWindow& window, Slant direction);
void BoldBitmap(EditWindow& window);
