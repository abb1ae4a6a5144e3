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
// Writes a lone image under the last name. What was read of a TIFF or PCX, all of it or a portion, goes back to its
// place in the whole picture, which keeps every other dot.
Status WriteImageBack(int code);
// Keep the place in the picture of its character, when it is stored from its buffer with its ink from the buffer's
// column inkLeft, and when its buffer is opened again from the font.
void NotePictureCharStored(int code, int inkLeft);
void NotePictureCharOpened(int code);
