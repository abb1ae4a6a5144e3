#include "fontfiles/formats/tiff.h"

#include <algorithm>

#include "fontfiles/formats/byte_io.h"

namespace {

enum class Tag : uint16_t {
    SubfileType = 255,
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    PhotometricInterpretation = 262,
    FillOrder = 266,
    ImageDescription = 270,
    StripOffsets = 273,
    Orientation = 274,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    XResolution = 282,
    YResolution = 283,
    PlanarConfiguration = 284,
    ResolutionUnit = 296,
    SubIfds = 330,
    PrivateStripOffsets = 32768,
};

// Entries that change where or how the dots of an image are shown, which the writers do not keep.
struct NamedTag {
    uint16_t number;
    std::string_view name;
};
constexpr NamedTag UNKEPT_TAGS[] = {
    {286, "XPosition"},
    {287, "YPosition"},
    {301, "TransferFunction"},
    {318, "WhitePoint"},
    {319, "PrimaryChromaticities"},
    {320, "ColorMap"},
    {532, "ReferenceBlackWhite"},
    {34675, "ICC colour profile"},
};

enum class Type : uint16_t { Byte = 1, Ascii, Short, Long, Rational };

constexpr int VERSION = 42;
constexpr size_t ENTRY_BYTES = 12, VALUE_BYTES = 4, RATIONAL_BYTES = 8;
constexpr uint32_t WHITE_IS_ZERO = 0, BLACK_IS_ZERO = 1, RGB = 2;

// Writing.

// Both layouts hold the same entries, in ascending order of their tags, as a directory must. Rows in the other fill
// order have an entry more, which says so.
constexpr int ENTRIES = 13;

// A directory, and every value that does not stand in its entry, begins on a word boundary: the first at or after the
// offset.
size_t WordBoundary(size_t offset) { return offset + offset % 2; }

int EntriesFor(TiffFillOrder fillOrder, const TiffShown& shown = {}) {
    return ENTRIES + (fillOrder == TiffFillOrder::HighBitFirst ? 0 : 1) + (shown.orientation == 1 ? 0 : 1);
}

// Where the values that follow a directory lie in the file. The arrays, when there are any, come after the description.
struct Annex {
    size_t xResolution, yResolution, description, end, arrays;
};

// Both resolution entries share one fraction when the sides are alike, as in every picture of the toolkit's own.
Annex AnnexOf(size_t directory, int entries, std::string_view description, const TiffResolution& resolution) {
    const size_t x = directory + sizeof(uint16_t) + entries * ENTRY_BYTES + sizeof(uint32_t);
    const size_t y = resolution.x == resolution.y ? x : x + RATIONAL_BYTES;
    const size_t end = y + RATIONAL_BYTES + description.size() + 1;
    return {x, y, y + RATIONAL_BYTES, end, WordBoundary(end)};
}

void WriteTiffEntry(ByteWriter& out, Tag tag, Type type, size_t count, size_t value) {
    out.U16(static_cast<int>(tag));
    out.U16(static_cast<int>(type));
    out.U32(count);
    out.U32(value);
}

void WriteDescriptionEntry(ByteWriter& out, std::string_view description, const Annex& annex) {
    size_t value = annex.description;
    if (description.size() < VALUE_BYTES) {
        value = 0;
        for (size_t at = 0; at < description.size(); ++at)
            value |= size_t{AsBytes(description)[at]} << 8 * at;
    }
    WriteTiffEntry(out, Tag::ImageDescription, Type::Ascii, description.size() + 1, value);
}

// One value stands in its entry; more lie at the offset.
void WriteLongsEntry(ByteWriter& out, Tag tag, const std::vector<uint32_t>& values, size_t offset) {
    WriteTiffEntry(out, tag, Type::Long, values.size(), values.size() == 1 ? values.front() : offset);
}

struct Directory {
    Size size;
    std::string_view description;
    TiffCompression compression;
    int rowsPerStrip;
    const std::vector<uint32_t>& offsets;
    const std::vector<uint32_t>& byteCounts;
    TiffFillOrder fillOrder = TiffFillOrder::HighBitFirst;
    TiffResolution resolution = {};
    TiffShown shown = {};
};

// The strip offsets and byte counts, when they do not stand in their entries, go at the annex's arrays in that order.
void WriteDirectory(ByteWriter& out, const Directory& directory, const Annex& annex) {
    const size_t countsOffset = annex.arrays + directory.offsets.size() * sizeof(uint32_t);
    out.U16(EntriesFor(directory.fillOrder, directory.shown));
    WriteTiffEntry(out, Tag::SubfileType, Type::Short, 1, 1);
    WriteTiffEntry(out, Tag::ImageWidth, Type::Short, 1, directory.size.width);
    WriteTiffEntry(out, Tag::ImageLength, Type::Short, 1, directory.size.height);
    WriteTiffEntry(out, Tag::Compression, Type::Short, 1, static_cast<size_t>(directory.compression));
    WriteTiffEntry(out, Tag::PhotometricInterpretation, Type::Short, 1,
                   directory.shown.blackIsZero ? BLACK_IS_ZERO : WHITE_IS_ZERO);
    if (directory.fillOrder != TiffFillOrder::HighBitFirst)
        WriteTiffEntry(out, Tag::FillOrder, Type::Short, 1, static_cast<size_t>(directory.fillOrder));
    WriteDescriptionEntry(out, directory.description, annex);
    WriteLongsEntry(out, Tag::StripOffsets, directory.offsets, annex.arrays);
    if (directory.shown.orientation != 1)
        WriteTiffEntry(out, Tag::Orientation, Type::Short, 1, directory.shown.orientation);
    WriteTiffEntry(out, Tag::RowsPerStrip, Type::Long, 1, directory.rowsPerStrip);
    WriteLongsEntry(out, Tag::StripByteCounts, directory.byteCounts, countsOffset);
    WriteTiffEntry(out, Tag::XResolution, Type::Rational, 1, annex.xResolution);
    WriteTiffEntry(out, Tag::YResolution, Type::Rational, 1, annex.yResolution);
    WriteTiffEntry(out, Tag::PlanarConfiguration, Type::Short, 1, 1);
    WriteTiffEntry(out, Tag::ResolutionUnit, Type::Short, 1, static_cast<size_t>(directory.resolution.unit));
    out.U32(0);  // no further image
    for (const TiffRational& side : {directory.resolution.x, directory.resolution.y}) {
        out.U32(side.numerator);
        out.U32(side.denominator);
        if (annex.yResolution == annex.xResolution)
            break;
    }
    out.Put(directory.description);
    out.U8(0);
}

std::vector<uint32_t> ByteCountsOf(const TiffStrips& strips) {
    std::vector<uint32_t> counts;
    for (size_t next = 1; next <= strips.offsets.size(); ++next)
        counts.push_back((next < strips.offsets.size() ? strips.offsets[next] : strips.end) - strips.offsets[next - 1]);
    return counts;
}

// Reading.

struct Entry {
    Tag tag;
    Type type;
    uint32_t count;
    ByteView field;  // the values themselves when they fit, else their offset
};

// 0 for the types of later versions, which are passed over.
size_t BytesPerValue(Type type) {
    switch (type) {
    case Type::Byte:
    case Type::Ascii: return 1;
    case Type::Short: return 2;
    case Type::Long: return 4;
    case Type::Rational: return RATIONAL_BYTES;
    }
    return 0;
}

// Takes from the entries what is needed to read the rows. It turns false when one of those points outside the file.
class DirectoryReader {
public:
    DirectoryReader(TiffInfo& info, ByteOrder order) : info_(info), order_(order) {}

    explicit operator bool() const { return !failed_; }

    void Store(const Entry& entry) {
        switch (entry.tag) {
        case Tag::ImageWidth: info_.size.width = Side(entry); break;
        case Tag::ImageLength: info_.size.height = Side(entry); break;
        case Tag::BitsPerSample: info_.bitsPerSample = First(entry); break;
        case Tag::Compression: info_.compression = static_cast<TiffCompression>(First(entry)); break;
        case Tag::PhotometricInterpretation: info_.photometric = First(entry); break;
        case Tag::FillOrder:
            // Other values are not defined, and other readers take them as the usual order.
            info_.fillOrder = First(entry) == static_cast<uint32_t>(TiffFillOrder::LowBitFirst)
                                  ? TiffFillOrder::LowBitFirst
                                  : TiffFillOrder::HighBitFirst;
            break;
        case Tag::SamplesPerPixel: info_.samplesPerPixel = First(entry); break;
        case Tag::RowsPerStrip: info_.rowsPerStrip = First(entry); break;
        case Tag::PlanarConfiguration: info_.planarConfiguration = First(entry); break;
        case Tag::StripOffsets:
        case Tag::PrivateStripOffsets: info_.stripOffsets = Offsets(entry); break;
        case Tag::ImageDescription:
            if (const std::string_view text = AsText(Values(entry).Rest()); entry.type == Type::Ascii)
                info_.description = text.substr(0, text.find('\0'));
            break;
        case Tag::XResolution: x_ = Fraction(entry); break;
        case Tag::YResolution: y_ = Fraction(entry); break;
        // Other programs read a unit stored as LONG as well.
        case Tag::ResolutionUnit:
            unit_ = entry.type == Type::Short || entry.type == Type::Long ? First(entry) : 0;
            break;
        case Tag::Orientation: info_.orientation = static_cast<uint16_t>(First(entry)); break;
        default: break;
        }
    }

    // Of every entry, whatever its type: what a writer of the first image alone would lose.
    void Notice(Tag tag) {
        const auto number = static_cast<uint16_t>(tag);
        info_.morePages |= tag == Tag::SubIfds;
        if (info_.unkeptTag == 0 && std::ranges::find(UNKEPT_TAGS, number, &NamedTag::number) != std::end(UNKEPT_TAGS))
            info_.unkeptTag = number;
    }

    // Taken only whole: both sides, without a zero, in a unit that TIFF knows. Otherwise the default stays.
    void StoreResolution() {
        const auto sound = [](TiffRational side) { return side.numerator != 0 && side.denominator != 0; };
        const auto unit = static_cast<TiffResolutionUnit>(unit_);
        if (sound(x_) && sound(y_) && unit >= TiffResolutionUnit::None && unit <= TiffResolutionUnit::Centimetre)
            info_.resolution = {x_, y_, unit};
    }

private:
    // The rows can be read without it, so one that lies outside the file is passed over and does not fail the file.
    TiffRational Fraction(const Entry& entry) const {
        if (entry.type != Type::Rational || entry.count == 0)
            return NO_FRACTION;
        ByteReader file(info_.file, order_);
        file.Seek(ByteReader(entry.field, order_).U32());
        const TiffRational fraction{file.U32(), file.U32()};
        return file ? fraction : NO_FRACTION;
    }

    ByteReader Values(const Entry& entry) {
        const size_t length = entry.count * BytesPerValue(entry.type);
        if (length <= VALUE_BYTES)
            return ByteReader(entry.field.first(length), order_);
        ByteReader file(info_.file);
        file.Seek(ByteReader(entry.field, order_).U32());
        const ByteView values = file.Take(length);
        failed_ |= !file;
        return ByteReader(values, order_);
    }

    static uint32_t Next(ByteReader& values, Type type) {
        return type == Type::Short ? values.U16() : type >= Type::Long ? values.U32() : values.U8();
    }

    uint32_t First(const Entry& entry) {
        ByteReader values = Values(entry);
        return Next(values, entry.type);
    }

    int Side(const Entry& entry) {
        const uint32_t side = First(entry);
        failed_ |= side > TIFF_LARGEST_SIDE;
        return failed_ ? 0 : static_cast<int>(side);
    }

    // An offset of 0 ends the list, and no image has more strips than rows.
    std::vector<uint32_t> Offsets(const Entry& entry) {
        ByteReader values = Values(entry);
        std::vector<uint32_t> offsets;
        for (uint32_t offset; offsets.size() < TIFF_LARGEST_SIDE && (offset = Next(values, entry.type)) != 0;)
            offsets.push_back(offset);
        return offsets;
    }

    TiffInfo& info_;
    ByteOrder order_;
    bool failed_ = false;
    static constexpr TiffRational NO_FRACTION{0, 0};
    TiffRational x_ = NO_FRACTION, y_ = NO_FRACTION;
    uint32_t unit_ = static_cast<uint32_t>(TiffResolutionUnit::Inch);  // as TIFF has it when the entry is missing
};

bool ReadFirstDirectory(TiffInfo& info) {
    const ByteOrder order = AsText(info.file).starts_with('M') ? ByteOrder::Big : ByteOrder::Little;
    ByteReader in(info.file, order);
    in.Skip(2);
    const int version = in.U16();
    const uint32_t offset = in.U32();
    if (version != VERSION || offset == 0)
        return false;
    in.Seek(offset);
    DirectoryReader directory(info, order);
    for (int left = in.U16(); left > 0; --left) {
        const Entry entry{Tag{in.U16()}, Type{in.U16()}, in.U32(), in.Take(VALUE_BYTES)};
        if (in)
            directory.Notice(entry.tag);
        if (in && BytesPerValue(entry.type) != 0)
            directory.Store(entry);
    }
    directory.StoreResolution();
    // Only the first image is read, and a file cut just after its directory still gives it.
    ByteReader next = in;
    const uint32_t nextDirectory = next.U32();
    info.morePages |= next && nextDirectory != 0;
    return in && directory;
}

TiffStatus Judge(const TiffInfo& info) {
    if (info.stripOffsets.empty())
        return TiffStatus::NoStrips;
    // With one sample to a dot there is one plane, however the rows are said to be stored.
    if (info.planarConfiguration != 1 && info.samplesPerPixel > 1)
        return TiffStatus::SeparatePlanes;
    if (info.bitsPerSample != 1)
        return TiffStatus::NotOneBit;
    switch (info.compression) {
    case TiffCompression::None:
    case TiffCompression::WordPadded:
    case TiffCompression::PackBits: return TiffStatus::Readable;
    }
    return TiffStatus::UnknownCompression;
}

struct Strip {
    int firstRow;
    ByteView bytes;  // to the end of the file
};

Strip StripOfRow(const TiffInfo& info, int y) {
    const size_t index =
        info.rowsPerStrip == 0 ? 0 : std::min<size_t>(y / info.rowsPerStrip, info.stripOffsets.size() - 1);
    return {static_cast<int>(index * info.rowsPerStrip),
            info.file.subspan(std::min<size_t>(info.stripOffsets[index], info.file.size()))};
}

bool ReadPlainRow(const TiffInfo& info, int y, ByteSpan row) {
    const Strip strip = StripOfRow(info, y);
    const size_t padding = info.compression == TiffCompression::WordPadded ? row.size() % 2 : 0;
    ByteReader in(strip.bytes);
    in.Skip((y - strip.firstRow) * (row.size() + padding));
    std::ranges::copy(in.Take(row.size()), row.begin());
    TiffTurnFillOrder(info.fillOrder, row);
    return bool(in);
}

bool ReadPackedRow(TiffInfo& info, int y, ByteSpan row) {
    const Strip strip = StripOfRow(info, y);
    if (info.nextRow <= strip.firstRow || info.nextRow > y) {
        // The fill order is that of the packed bytes, as other programs write it.
        info.unpacker = PackBitsReader(strip.bytes, info.fillOrder == TiffFillOrder::LowBitFirst);
        info.nextRow = strip.firstRow;
    }
    for (; info.nextRow <= y; ++info.nextRow)
        if (!info.unpacker.Read(row))
            return false;
    return true;
}

}  // namespace

Bytes TiffBegin(uint32_t directoryOffset) {
    Bytes bytes;
    ByteWriter out(bytes);
    out.Put("II");
    out.U16(VERSION);
    out.U32(directoryOffset);
    return bytes;
}

Bytes TiffWriteHeader(Size size, std::string_view description, TiffFillOrder fillOrder,
                      const TiffResolution& resolution, const TiffShown& shown) {
    const Annex annex = AnnexOf(TIFF_BEGIN_BYTES, EntriesFor(fillOrder, shown), description, resolution);
    const std::vector<uint32_t> offsets{static_cast<uint32_t>(annex.end)},
        byteCounts{static_cast<uint32_t>(BytesForDots(size.width) * size.height)};
    Bytes bytes = TiffBegin(TIFF_BEGIN_BYTES);
    ByteWriter out(bytes);
    WriteDirectory(
        out, {size, description, TiffCompression::None, size.height, offsets, byteCounts, fillOrder, resolution, shown},
        annex);
    return bytes;
}

uint32_t TiffDirectoryOffset(const TiffStrips& strips) { return static_cast<uint32_t>(WordBoundary(strips.end)); }

void TiffTurnFillOrder(TiffFillOrder fillOrder, ByteSpan row) {
    if (fillOrder == TiffFillOrder::LowBitFirst)
        std::ranges::transform(row, row.begin(), ReversedBits);
}

Bytes TiffWriteIfd(Size size, std::string_view description, const TiffStrips& strips) {
    const uint32_t directory = TiffDirectoryOffset(strips);
    const Annex annex = AnnexOf(directory, ENTRIES, description, {});
    const std::vector<uint32_t> counts = ByteCountsOf(strips);
    Bytes bytes;
    ByteWriter out(bytes);
    out.Fill(directory - strips.end);
    WriteDirectory(out, {size, description, TiffCompression::PackBits, strips.rowsPerStrip, strips.offsets, counts},
                   annex);
    if (strips.offsets.size() > 1)
        out.Fill(annex.arrays - annex.end);
    for (const uint32_t offset : strips.offsets)
        out.U32(offset);
    for (const uint32_t count : counts)
        out.U32(count);
    return bytes;
}

TiffInfo TiffOpen(ByteView file) {
    TiffInfo info;
    info.file = file;
    if (ReadFirstDirectory(info))
        info.status = Judge(info);
    return info;
}

bool TiffIsBilevel(const TiffInfo& info) {
    return info.status == TiffStatus::Readable && info.samplesPerPixel <= 1 && info.photometric <= RGB;
}

std::string_view TiffUnkeptTagName(uint16_t tag) {
    const auto known = std::ranges::find(UNKEPT_TAGS, tag, &NamedTag::number);
    return known != std::end(UNKEPT_TAGS) ? known->name : "unknown";
}

bool TiffRowsIntact(const TiffInfo& info) {
    TiffInfo reader = info;
    Bytes row(BytesForDots(info.size.width));
    for (int y = 0; y < info.size.height; ++y)
        if (!TiffReadRow(reader, y, row))
            return false;
    return TiffIsBilevel(info);
}

bool TiffReadRow(TiffInfo& info, int y, ByteSpan row) {
    if (!TiffIsBilevel(info) || y < 0 || y >= info.size.height)
        return false;
    const bool packed = info.compression == TiffCompression::PackBits;
    if (!(packed ? ReadPackedRow(info, y, row) : ReadPlainRow(info, y, row)))
        return false;
    if (packed ? info.photometric != WHITE_IS_ZERO : info.photometric == BLACK_IS_ZERO)
        for (uint8_t& byte : row)
            byte = static_cast<uint8_t>(~byte);
    return true;
}
