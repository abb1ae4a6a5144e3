// How messages name characters, and the lists of them.
#pragma once

#include <string>

#include "fontfiles/formats/font_model.h"

// Markup.
std::string CharName(int code);

enum class Listed { Defined, Undefined };
enum class AskFirst { No, Yes };

void ListCharsCommand(const CharTable& table, Listed which, AskFirst ask);
void ListExtremeChars(const FontSlot& font);
