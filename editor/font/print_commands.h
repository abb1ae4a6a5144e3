// The commands of the PRINT menu.
#pragma once

#include <optional>

void PrintCharsCommand(std::optional<int> defaultCode);
void PrintStringCommand();
void FormFeedCommand();
void DraftModeCommand();
