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

struct ParsedConfig {
    ConfigFile config;
    // False when the text ends before the five lines that every such file has. The settings of the lines it does
    // hold are taken all the same, and it names no font, font path or window.
    bool complete = true;
};

// A setting that is malformed, out of range or missing keeps its value from `config`.
ParsedConfig ParseConfig(std::string_view text, ConfigFile config);
std::string ConfigText(const ConfigFile& config);
