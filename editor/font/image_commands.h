// Moving characters between the working font and picture files.
#pragma once

#include <optional>
#include <string>

#include "framework/system/status.h"

struct EditBuffer;

void ReadImagesCommand(std::optional<int> defaultCode);
void WriteImagesCommand(std::optional<int> defaultCode);

// The name is asked for when none is given.
Status ReadImageFile(int code, const std::optional<std::string>& name);
// Only Done means that the file was written.
Status WriteImageFile(int code, const std::optional<std::string>& name);
// Writes a lone image back under the name that image mode was started with. What was read of a TIFF or PCX, all of
// it or a portion, goes back to its place in the whole picture, which keeps every other dot.
Status WriteImageBack(int code);
// In image mode, the picture's character when it has changed since the picture was read or last written back, or
// holds something else now, so that Exit & save must write it back or say why not.
std::optional<int> PictureCharToWriteBack();
// Keep the place in the picture of its character: when the buffer that was opened for it stores it cut down to its
// ink, when a buffer is opened from the font, when a buffer's columns are moved by that many, and when it is freed.
void NotePictureCharStored(const EditBuffer& buffer);
void NotePictureCharOpened(const EditBuffer& buffer);
void NotePictureCharShifted(const EditBuffer& buffer, int columns);
void NotePictureBufferFreed(const EditBuffer& buffer);
