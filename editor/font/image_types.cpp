#include "editor/font/image_types.h"

#include <algorithm>

#include "fontfiles/formats/edit_file.h"
#include "fontfiles/formats/pcx.h"
#include "fontfiles/formats/tiff.h"
#include "platform/format.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr uint32_t PALETTE = 3;

// The schemes that other programs use most.
constexpr struct {
    uint32_t code;
    std::string_view name;
} COMPRESSIONS[] = {{2, "CCITT Huffman runs"},
                    {3, "CCITT Group 3"},
                    {4, "CCITT Group 4"},
                    {5, "LZW"},
                    {6, "JPEG"},
                    {7, "JPEG"},
                    {8, "Deflate"},
                    {32946, "Deflate"}};

// A type's first extension is the one that is written.
constexpr struct {
    ImageType type;
    std::string_view extension;
} EXTENSIONS[] = {
    {ImageType::Tiff, "tif"}, {ImageType::EditFile, "edf"}, {ImageType::Pcx, "pcx"}, {ImageType::Pcx, "pcc"}};

ImageDefaults defaults;

std::optional<ImageType> TypeOfContents(ByteView file) {
    if (TiffIsBilevel(TiffOpen(file)))
        return ImageType::Tiff;
    if (IsEditFile(file))
        return ImageType::EditFile;
    return PcxReadHeader(file) ? std::optional(ImageType::Pcx) : std::nullopt;
}

// Its first bytes say that it is a TIFF, in either byte order, whether or not a directory can be read from it.
bool MarkedAsTiff(ByteView file) {
    using namespace std::string_view_literals;
    return AsText(file).starts_with("II*\0"sv) || AsText(file).starts_with("MM\0*"sv);
}

std::string NotBilevel(const TiffInfo& tiff) {
    if (tiff.status == TiffStatus::SeparatePlanes)
        return "it is not black and white but keeps its colours in separate planes";
    if (const uint32_t bits = tiff.bitsPerSample * std::max<uint32_t>(tiff.samplesPerPixel, 1); bits != 1)
        return Format("it is not black and white but has %u bits to a dot", bits);
    return tiff.photometric == PALETTE ? "it is not black and white but has a palette of colours"
                                       : "it is not black and white";
}

std::string CompressedUnread(TiffCompression compression) {
    for (const auto& known : COMPRESSIONS)
        if (known.code == static_cast<uint32_t>(compression))
            return Format("it is compressed with %s, which is not read", known.name);
    return Format("it is compressed in a way that is not read (%u)", static_cast<uint32_t>(compression));
}

std::optional<std::string> WhyTiffUnreadable(ByteView file) {
    const TiffInfo tiff = TiffOpen(file);
    switch (tiff.status) {
    case TiffStatus::NotTiff:
        return MarkedAsTiff(file) ? std::optional<std::string>("it is damaged or cut short") : std::nullopt;
    case TiffStatus::NoStrips: return "its rows are not stored in strips";
    case TiffStatus::UnknownCompression: return CompressedUnread(tiff.compression);
    case TiffStatus::SeparatePlanes:
    case TiffStatus::NotOneBit:
    case TiffStatus::Readable: break;
    }
    return TiffIsBilevel(tiff) ? std::nullopt : std::optional(NotBilevel(tiff));
}

std::optional<std::string> WhyPcxUnreadable(ByteView file) {
    const auto why = PcxWhyRefused(file);
    if (!why)
        return std::nullopt;
    switch (why->refusal) {
    case PcxRefusal::NotRunLength: return "it is not run-length encoded";
    case PcxRefusal::TooManyBits: return Format("it is not black and white but has %d bits to a dot", why->bitsPerDot);
    case PcxRefusal::Damaged: break;
    }
    return "it is damaged or cut short";
}

std::optional<std::string> WhyTiffNotWhole(const TiffInfo& tiff) {
    if (tiff.morePages)
        return "it holds more than one page, and only the first would be kept";
    if (tiff.unkeptTag != 0)
        return Format("its entry of tag %u, which changes how it is shown, would be lost", tiff.unkeptTag);
    return std::nullopt;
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

std::optional<std::string> WhyPictureUnreadable(ByteView file) {
    if (const auto why = WhyTiffUnreadable(file))
        return "a TIFF that cannot be read: " + *why;
    if (const auto why = WhyPcxUnreadable(file))
        return "a PCX that cannot be read: " + *why;
    return std::nullopt;
}

std::optional<std::string> WhyPictureNotWhole(ByteView file) {
    if (const TiffInfo tiff = TiffOpen(file); TiffIsBilevel(tiff))
        return WhyTiffNotWhole(tiff);
    // A PCX goes back in black and white.
    if (const auto pcx = PcxReadHeader(file); pcx && pcx->bitsPerPixel * pcx->planes > 1)
        return Format("it has %d bits to a dot, and would go back with one", pcx->bitsPerPixel * pcx->planes);
    return std::nullopt;
}

std::optional<ImageType> SniffImageType(ByteView file) {
    const auto type = TypeOfContents(file);
    defaults.type = type.value_or(defaults.type);
    return type;
}
