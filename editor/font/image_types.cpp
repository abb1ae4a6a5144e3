/*
 * Tells picture files apart by their contents, and words the reasons why one cannot be read or
 * cannot be written back whole. The reasons are ends of sentences, and no value means that there
 * is nothing to object to or that the file is of another kind. WhyPictureUnreadable therefore
 * tries recognition first, then the TIFF and PCX explanations, and goes by the file's name last.
 * The defaults kept here are shared with the rest of the editor, and SniffImageType changes their
 * type.
 */
#include "editor/font/image_types.h"

#include <algorithm>

#include "fontfiles/formats/edit_file.h"
#include "fontfiles/formats/house_font.h"
#include "fontfiles/formats/pcx.h"
#include "fontfiles/formats/soft_font.h"
#include "fontfiles/formats/tiff.h"
#include "platform/format.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

// The value of a TIFF's photometric field that stands for palette colour.
constexpr uint32_t PALETTE = 3;
constexpr const char* DAMAGED = "it is damaged or cut short";

// The schemes that other programs use most.
constexpr struct {
    // The value of the TIFF compression field. Two values can share a name, as 8 and 32946 do.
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

// A TIFF or a PCX only when every row of it can be read.
std::optional<ImageType> TypeOfContents(ByteView file) {
    // Rows are checked as well as the header, so a TIFF that is cut short is not recognised here
    // and WhyTiffUnreadable can say what is wrong with it.
    if (const TiffInfo tiff = TiffOpen(file); TiffIsBilevel(tiff) && TiffRowsIntact(tiff))
        return ImageType::Tiff;
    // This must come before the PCX test: a PCX begins with the byte 10, which is a line feed in a
    // text file.
    if (IsEditFile(file))
        return ImageType::EditFile;
    const auto pcx = PcxReadHeader(file);
    return pcx && PcxRowsIntact(*pcx) ? std::optional(ImageType::Pcx) : std::nullopt;
}

// What the first bytes of a file say of it as a TIFF, in either byte order, whether or not a directory can be read
// from it. Two or three bytes of a mark alone are a TIFF cut short: no other file begins so.
enum class TiffMark { None, Usual, Big, Cut };

TiffMark MarkOf(ByteView file) {
    using namespace std::string_view_literals;
    // The marks need the sv suffix, because they contain a zero byte at which a plain string
    // literal would be taken to end.
    constexpr struct {
        std::string_view bytes;
        TiffMark mark;
    } MARKS[] = {{"II*\0"sv, TiffMark::Usual},
                 {"MM\0*"sv, TiffMark::Usual},
                 {"II+\0"sv, TiffMark::Big},
                 {"MM\0+"sv, TiffMark::Big}};
    const std::string_view start = AsText(file);
    for (const auto& known : MARKS) {
        if (start.starts_with(known.bytes))
            return known.mark;
        // Reached when the whole mark did not match, so it catches files of two or three bytes:
        // "MM" alone is Cut, while a single "M" is None.
        if (start.size() >= 2 && known.bytes.starts_with(start))
            return TiffMark::Cut;
    }
    return TiffMark::None;
}

// Expects a TIFF that TiffIsBilevel has turned down, and gives the first reason that applies.
std::string NotBilevel(const TiffInfo& tiff) {
    if (tiff.status == TiffStatus::SeparatePlanes)
        return "it is not black and white but keeps its colours in separate planes";
    // A sample count of 0 is taken as 1, so that the product is not 0. Three samples of 8 bits
    // give 24 bits to a dot, and 8 bits with a count of 0 give 8.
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

// No value means either that the file is no TIFF or that it can be read; the caller has ruled out
// the second by asking TypeOfContents first.
std::optional<std::string> WhyTiffUnreadable(ByteView file) {
    const TiffInfo tiff = TiffOpen(file);
    switch (tiff.status) {
    case TiffStatus::NotTiff:
        // TiffOpen found no TIFF, yet the first bytes may still claim to be one. Without a mark
        // the file is left for the PCX test to judge.
        switch (MarkOf(file)) {
        case TiffMark::None: return std::nullopt;
        case TiffMark::Big: return "it is a BigTIFF, which is not read";
        case TiffMark::Usual:
        case TiffMark::Cut: return DAMAGED;
        }
        break;
    case TiffStatus::NoStrips: return "its rows are not stored in strips";
    case TiffStatus::UnknownCompression: return CompressedUnread(tiff.compression);
    case TiffStatus::SeparatePlanes:
    case TiffStatus::NotOneBit:
    case TiffStatus::Readable: break;
    }
    // Asked before the rows are checked, so that a colour picture is called that and not damaged.
    if (!TiffIsBilevel(tiff))
        return NotBilevel(tiff);
    return TiffRowsIntact(tiff) ? std::nullopt : std::optional<std::string>(DAMAGED);
}

std::optional<std::string> WhyPcxUnreadable(ByteView file) {
    if (const auto pcx = PcxReadHeader(file))
        return PcxRowsIntact(*pcx) ? std::nullopt : std::optional<std::string>(DAMAGED);
    // A refused header still has to be told apart from a file that is no PCX at all, for which
    // there is no reason to give.
    const auto why = PcxWhyRefused(file);
    if (!why)
        return std::nullopt;
    switch (why->refusal) {
    case PcxRefusal::NotRunLength: return "it is not run-length encoded";
    case PcxRefusal::TooManyBits: return Format("it is not black and white but has %d bits to a dot", why->bitsPerDot);
    case PcxRefusal::Damaged: break;
    }
    // Damaged leaves the switch and ends here.
    return DAMAGED;
}

// Of a file that holds no picture and no font but is named as a picture, what it is and why it cannot be read.
std::string WhyNamedUnreadable(ByteView file, ImageType named) {
    // Emptiness is tested first, since an empty file also lacks every header named below it.
    const std::string_view why = file.empty()               ? "it is empty"
                                 : named == ImageType::Tiff ? "it does not begin with a TIFF header"
                                 : named == ImageType::Pcx  ? "it does not begin with a PCX header"
                                                            : "its first line does not hold three numbers";
    const std::string_view kind = named == ImageType::Tiff  ? "a TIFF"
                                  : named == ImageType::Pcx ? "a PCX"
                                                            : "an edit file";
    return Format("%s that cannot be read: %s", kind, why);
}

// Gives one reason even when both apply, and the further pages come first. A tag of 0 means that
// no entry would be lost.
std::optional<std::string> WhyTiffNotWhole(const TiffInfo& tiff) {
    if (tiff.morePages)
        return "it holds more than one page, and only the first would be kept";
    if (tiff.unkeptTag != 0)
        return Format("its %s entry (tag %u), which changes how it is shown, would be lost",
                      TiffUnkeptTagName(tiff.unkeptTag), tiff.unkeptTag);
    return std::nullopt;
}

}  // namespace

// Hands out the object itself, so a change made through the reference is seen by every later
// caller.
ImageDefaults& CurrentImageDefaults() { return defaults; }

std::string ExtensionForType(ImageType type) {
    // The first match wins, so a PCX is written as ".pcx", although ImageTypeByExtension also
    // accepts "pcc". A type missing from the table would give a bare dot.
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

std::optional<std::string> WhyPictureUnreadable(ByteView file, std::string_view name) {
    // An edit file may begin with the byte that begins a PCX.
    if (TypeOfContents(file))
        return std::nullopt;
    if (const auto why = WhyTiffUnreadable(file))
        return "a TIFF that cannot be read: " + *why;
    if (const auto why = WhyPcxUnreadable(file))
        return "a PCX that cannot be read: " + *why;
    // A font stays a font whatever its name.
    const auto named = ImageTypeByExtension(name);
    // From here on the name decides. An empty file named as a PCX gives "a PCX that cannot be
    // read: it is empty"; the same file under a name with no picture extension gives nothing.
    if (!named || CheckHouseSignature(file) || IsSoftFont(file))
        return std::nullopt;
    return WhyNamedUnreadable(file, *named);
}

std::optional<std::string> WhyPictureNotWhole(ByteView file) {
    // A bilevel TIFF is settled here, and the PCX test is not reached.
    if (const TiffInfo tiff = TiffOpen(file); TiffIsBilevel(tiff))
        return WhyTiffNotWhole(tiff);
    // A PCX goes back in black and white.
    if (const auto pcx = PcxReadHeader(file); pcx && pcx->bitsPerPixel * pcx->planes > 1)
        return Format("it has %d bits to a dot, and would go back with one", pcx->bitsPerPixel * pcx->planes);
    return std::nullopt;
}

std::optional<ImageType> SniffImageType(ByteView file) {
    const auto type = TypeOfContents(file);
    // An unknown file leaves the former default in place, while the caller still gets no value.
    defaults.type = type.value_or(defaults.type);
    return type;
}
