// Reads the graphics screen as a person would: by the shapes of its characters, in any colours and at any position.
// While the text screen is up, that is read instead, row by row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/video.h"

// The top left pixel of the first place where a text stands on one line.
std::optional<Point> FindText(std::string_view text);
// Every run of text, from the top down, one to a line.
std::string ScreenText();
// Writes the screen with its pointer as a PPM picture.
void SaveScreen(const std::string& path);
