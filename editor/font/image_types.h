// The three kinds of picture file, and what the editor remembers of the last one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

enum class ImageType { Tiff = 5, EditFile = 6, Pcx = 7 };

struct ImageDefaults {
    ImageType type = ImageType::Tiff;
    std::string lastName;
};
ImageDefaults& CurrentImageDefaults();

// With its dot.
std::string ExtensionForType(ImageType type);
std::optional<ImageType> ImageTypeByExtension(std::string_view name);
// By a file's contents. A type that is recognised becomes the default.
std::optional<ImageType> SniffImageType(ByteView file);
