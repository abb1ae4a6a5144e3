// Copying characters from another font into the working font.
#pragma once

#include "editor/characters/char_prompts.h"
#include "editor/font/load_font.h"

void MergeFontCommand();
// Each goes to its own code plus the offset. False after a message. Open buffers are not reloaded.
bool MergeFontRange(const FontSource& source, CharRange range, int offset);
