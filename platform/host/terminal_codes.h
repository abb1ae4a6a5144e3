// Between the terminal's codes and the PC's: characters going out, control sequences coming in.
#pragma once

#include <string_view>
#include <vector>

#include "platform/input.h"

wchar_t UnicodeOf(char codePage437);

// What the user did, given the sequence without its Esc; nothing for one that has no meaning on a PC.
std::vector<InputChange> DecodeControlSequence(std::string_view sequence);
