// Moving characters between the working font and picture files.
#pragma once

#include <optional>
#include <string>

#include "framework/system/status.h"

void ReadImagesCommand(std::optional<int> defaultCode);
void WriteImagesCommand(std::optional<int> defaultCode);

// The name is asked for when none is given.
Status ReadImageFile(int code, const std::optional<std::string>& name);
// Only Done means that the file was written.
Status WriteImageFile(int code, const std::optional<std::string>& name);
