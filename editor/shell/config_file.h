// The text of a configuration file, which records an editing set-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/font/image_types.h"
#include "editor/font/working_font.h"
#include "editor/windows/edit_window.h"

constexpr int DEFAULT_CHAR = 'A';

struct WindowSetup {
    Rect outer;
    int code = DEFAULT_CHAR;
    std::optional<Zoom> zoom;  // none fits the character into the window
    bool guidelines = false;
};

struct ConfigFile {
    int defaultChar = DEFAULT_CHAR;
    ImageType imageType = ImageType::Tiff;
    FontFormat fontFormat = FontFormat::None;
    Size bitmapSize;
    bool help = true;
    std::string fontFile, fontPath;  // empty when there is none
    std::vector<WindowSetup> windows;
};

// A setting that is malformed or out of range keeps its value from `config`. None when the text ends before the five
// lines that every such file has.
std::optional<ConfigFile> ParseConfig(std::string_view text, ConfigFile config);
std::string ConfigText(const ConfigFile& config);
