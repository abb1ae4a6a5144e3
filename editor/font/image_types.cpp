#include "editor/font/image_types.h"

#include "fontfiles/formats/edit_file.h"
#include "fontfiles/formats/tiff.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr uint8_t PCX_MARK = 0x0A;

// A type's first extension is the one that is written.
constexpr struct {
    ImageType type;
    std::string_view extension;
} EXTENSIONS[] = {
    {ImageType::Tiff, "tif"}, {ImageType::EditFile, "edf"}, {ImageType::Pcx, "pcx"}, {ImageType::Pcx, "pcc"}};

ImageDefaults defaults;

std::optional<ImageType> TypeOfContents(ByteView file) {
    if (TiffOpen(file).status == TiffStatus::Readable)
        return ImageType::Tiff;
    if (IsEditFile(file))
        return ImageType::EditFile;
    return !file.empty() && file[0] == PCX_MARK ? std::optional(ImageType::Pcx) : std::nullopt;
}

}  // namespace

ImageDefaults& CurrentImageDefaults() { return defaults; }

std::string ExtensionForType(ImageType type) {
    for (const auto& known : EXTENSIONS)
        if (known.type == type)
            return std::string(".").append(known.extension);
    return ".";
}

std::optional<ImageType> ImageTypeByExtension(std::string_view name) {
    for (const auto& known : EXTENSIONS)
        if (EqualsIgnoringCase(GetExtension(name), known.extension))
            return known.type;
    return std::nullopt;
}

std::optional<ImageType> SniffImageType(ByteView file) {
    const auto type = TypeOfContents(file);
    defaults.type = type.value_or(defaults.type);
    return type;
}
