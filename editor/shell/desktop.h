// The screen as a whole: the menu strip, the area of the windows and the status line.
#pragma once

#include <string_view>

#include "platform/geometry.h"

// Where windows may lie.
Rect WindowArea();

void RedisplayScreen();
void DrawStrips();
// Plain text; an empty one stands for a new font.
void ShowStatusText(std::string_view text);
// The template with the number in place of its '*'.
void ShowStatusCounter(std::string_view counterTemplate, int count);

void ShowHelp();
