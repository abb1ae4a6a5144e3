// The installer's small boxes and the fields in them. Those that give nothing, or false, were left with Esc.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "installer/menu/main_screen.h"

// The horizontal resolution, then the vertical. Enter alone keeps a value that is set.
bool ResolutionDialogs(Resolution& resolution);
bool ObliqueAngleDialog(double& angle);
// The first key, unless 0, counts as typed. No sizes when nothing was entered.
std::vector<int> SizeEntryDialog(std::string_view title, int firstKey);

void HelpBox();
void UncataloguedWarning();

// Waits for 'y', 'n' or Esc, and with `takesButtons` for a button too, which gives 0.
int AskYesOrNo(Prompt question, bool takesButtons);
