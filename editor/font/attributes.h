// The screen on which the font's attributes are shown and set.
#pragma once

#include <string_view>

void FontAttributesScreen();
// Offers to switch between fixed and proportional; without a question of the caller's it asks the usual one.
void AskToggleSpacing(std::string_view question = "");
