// Reading and writing the editor's set-up, and setting the font path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/shell/config_file.h"

constexpr std::string_view LAST_RUN_CONFIG = "glydlast.cfg";

// Asks for another name when there is no such file. None when no file was opened.
std::optional<ConfigFile> ReadConfig(const std::string& name);
// A font is loaded between these two.
void ApplyConfigDefaults(const ConfigFile& config);
void OpenConfigWindows(const ConfigFile& config);

void WriteLastRunConfig();
void WriteConfigCommand();
void SetFontPathCommand();
