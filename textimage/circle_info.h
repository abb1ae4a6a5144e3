// The file in which the layout step tells the composition step where each character of a circular text goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

struct ComposeEntry {
    int id = 0;
    std::string bitmap;  // the generator font that holds the turned glyph
    Point offset;        // of the pen
};

struct CircleInfoFile {
    int bitSize = 0;   // side of a square that holds the whole circle
    int charSize = 0;  // room that a character needs on every side of its pen
    std::string output;
    Point centre;
    std::vector<ComposeEntry> entries;  // an id of 0 ends the text
};

std::string CircleInfoText(const CircleInfoFile& info);
CircleInfoFile ParseCircleInfo(std::string_view text);
std::optional<CircleInfoFile> ReadInfoFile(std::string_view name);
