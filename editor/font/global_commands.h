// The commands of the GLOBAL menu that work on a range of characters.
#pragma once

#include <optional>

void SetWidthCommand(std::optional<int> defaultCode);
void SidebearingsCommand(std::optional<int> defaultCode);
void DeleteCharsCommand();
