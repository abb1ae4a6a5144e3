/*
 * Turns the escape sequences of a soft font into a `SoftFontFile`, and writes a header or a
 * character back as such sequences. Reading is one pass over one scanner: `ReadSoftFont` finds the
 * header block, `ReadSoftHeader` splits it, and `CharCollector` takes the commands after it,
 * gathering blocks until a raster is complete. One table of fields drives both the reading and the
 * writing of the header. Characters have no such table, so `ReadSoftChar` and `WriteCharHeader`
 * must be changed together.
 */
#include "fontfiles/formats/soft_font.h"

#include <algorithm>
#include <utility>

#include "fontfiles/formats/byte_io.h"
#include "fontfiles/formats/pcl_scanner.h"
#include "platform/format.h"

namespace {

// In bytes after the command, with the prefix and the descriptor counted in.
constexpr size_t LARGEST_BLOCK = 32767;
constexpr int BITMAP_FORMAT = 4, UNCOMPRESSED_CLASS = 1;
// Every character block opens with its format and whether it continues the block before.
constexpr size_t BLOCK_PREFIX_SIZE = 2;
// Counted from after that prefix.
constexpr size_t CHAR_DESCRIPTOR_SIZE = 14;

enum class Width { Byte, SignedByte, Word };

// The order is that of the bytes in the block. The widths add up to 48 bytes, which with the 16 of
// the name make the 64 of the descriptor, so a changed width must be made up for elsewhere.
constexpr struct {
    int SoftFontHeader::*member;
    Width width;
} DESCRIPTOR_FIELDS[] = {
    {&SoftFontHeader::size, Width::Word},
    {&SoftFontHeader::headerFormat, Width::Byte},
    {&SoftFontHeader::fontType, Width::Byte},
    {&SoftFontHeader::reserved4, Width::Word},
    {&SoftFontHeader::baseline, Width::Word},
    {&SoftFontHeader::cellWidth, Width::Word},
    {&SoftFontHeader::cellHeight, Width::Word},
    {&SoftFontHeader::orientation, Width::Byte},
    {&SoftFontHeader::spacing, Width::Byte},
    {&SoftFontHeader::symbolSet, Width::Word},
    {&SoftFontHeader::pitch, Width::Word},
    {&SoftFontHeader::height, Width::Word},
    {&SoftFontHeader::xHeight, Width::Word},
    {&SoftFontHeader::widthType, Width::Byte},
    {&SoftFontHeader::style, Width::Byte},
    {&SoftFontHeader::strokeWeight, Width::SignedByte},
    {&SoftFontHeader::typeface, Width::Byte},
    {&SoftFontHeader::reserved26, Width::Byte},
    {&SoftFontHeader::serifStyle, Width::Byte},
    {&SoftFontHeader::reserved28, Width::Word},
    {&SoftFontHeader::underlineDistance, Width::Byte},
    {&SoftFontHeader::underlineHeight, Width::Byte},
    {&SoftFontHeader::textHeight, Width::Word},
    {&SoftFontHeader::textWidth, Width::Word},
    {&SoftFontHeader::reserved36, Width::Word},
    {&SoftFontHeader::reserved38, Width::Word},
    {&SoftFontHeader::pitchExtended, Width::Byte},
    {&SoftFontHeader::heightExtended, Width::Byte},
    {&SoftFontHeader::reserved42, Width::Word},
    {&SoftFontHeader::reserved44, Width::Word},
    {&SoftFontHeader::reserved46, Width::Word},
};

// Names leave out the number: `)s64W` is matched as `)sW`, and `*c65E` as `*cE` with the value 65.
constexpr std::string_view HEADER_COMMAND = ")sW", CODE_COMMAND = "*cE", CHAR_COMMAND = "(sW";

SoftFontHeader ReadSoftHeader(ByteView block) {
    // Early fonts have a shorter descriptor; what it lacks reads as 0.
    std::array<uint8_t, SOFT_DESCRIPTOR_SIZE> descriptor{};
    const size_t known = std::min(block.size(), descriptor.size());
    std::ranges::copy(block.first(known), descriptor.begin());

    SoftFontHeader header;
    ByteReader in(descriptor, ByteOrder::Big);
    for (const auto& [member, width] : DESCRIPTOR_FIELDS)
        header.*member = width == Width::Word ? in.U16() : width == Width::Byte ? in.U8() : in.I8();
    header.name = AsText(in.Take(SOFT_NAME_SIZE));

    // A size of 80 in a block of 100 bytes gives 16 extra bytes and 20 trailing ones. The minimum
    // keeps `end` inside a block that is shorter than its header claims.
    const size_t end = std::min<size_t>(header.size, block.size());
    if (end > known)
        header.extras.extraBytes.assign(block.begin() + known, block.begin() + end);
    header.extras.trailingBytes = AsText(block.subspan(end));
    return header;
}

// Reads the blocks after the header, joining each character's.
class CharCollector {
public:
    CharCollector(SoftFontFile& font, RepeatedCode repeated) : font_(font), repeated_(repeated) {}

    SoftFontFault ReadAll(PclScanner& scanner) {
        bool endsWithCode = false;
        // A second header begins another font.
        for (auto command = scanner.Next(); command && command->name != HEADER_COMMAND; command = scanner.Next()) {
            // Set anew by each command, so after the loop it tells whether the last one chose a
            // code that no character followed.
            endsWithCode = command->name == CODE_COMMAND;
            if (endsWithCode)
                selectedCode_ = command->value;
            else if (const SoftFontFault fault = Take(*command, scanner.Rest()); fault != SoftFontFault::None)
                return fault;
        }
        // The end of the commands is a fault too when it leaves a code without its character or a
        // raster without its last bytes.
        return scanner.Malformed() || endsWithCode || Missing() > 0 ? SoftFontFault::Damaged : SoftFontFault::None;
    }

private:
    // Handles what is neither a header nor a code. Another `(s` command is taken for a spoilt
    // block when the byte after it is 4, the format that opens a bitmap block; the rest are
    // ignored.
    SoftFontFault Take(const PclCommand& command, ByteView following) {
        if (command.name == CHAR_COMMAND)
            return TakeBlock(command.data);
        // Passing over a block that has lost its "W" would drop a character unnoticed.
        const bool spoiltBlock = command.name.starts_with("(s") && !following.empty() && following[0] == BITMAP_FORMAT;
        return spoiltBlock ? SoftFontFault::Damaged : SoftFontFault::None;
    }

    SoftFontFault TakeBlock(ByteView block) {
        ByteReader in(block, ByteOrder::Big);
        const int format = in.U8();
        const bool continuation = in.U8() != 0;
        // A new character may start only when the one before has all its bytes; otherwise a
        // continuation block was lost.
        if (!in || (!continuation && Missing() > 0))
            return SoftFontFault::Damaged;
        if (format != BITMAP_FORMAT)
            return SoftFontFault::Unsupported;
        if (!continuation)
            if (const SoftFontFault fault = ReadSoftChar(in); fault != SoftFontFault::None)
                return fault;

        // Bytes beyond the raster's size are dropped, so `raster_` never outgrows it and `Missing`
        // can't wrap below zero.
        ByteWriter(raster_).Put(in.Take(std::min(in.Remaining(), Missing())));
        // The character is stored once, by the block that completes it. A raster of no bytes is
        // complete at its first block.
        if (wanted_ && Missing() == 0) {
            font_.chars[code_] = SoftChar{descriptor_, WidenedRows({raster_, size_}, size_.width)};
            wanted_ = false;
        }
        return SoftFontFault::None;
    }

    SoftFontFault ReadSoftChar(ByteReader& in) {
        // A length below 14 counts as 14, since that many bytes are read in any case. A longer
        // descriptor is passed over by the seek below: with a length of 16 the raster starts at
        // byte 18 of the block.
        const size_t descriptorSize = std::max<size_t>(in.U8(), CHAR_DESCRIPTOR_SIZE);
        const int charClass = in.U8();
        descriptor_.orientation = in.U8();
        in.Skip(1);
        descriptor_.leftOffset = in.I16();
        descriptor_.topOffset = in.I16();
        // Braces evaluate from left to right, so the width is read before the height, as it is
        // stored.
        size_ = {in.U16(), in.U16()};
        descriptor_.deltaX = in.I16();
        in.Seek(BLOCK_PREFIX_SIZE + descriptorSize);
        if (!in)
            return SoftFontFault::Damaged;

        // `code_` still holds the previous character's code here, so it must be compared before it
        // is replaced. An unwanted character has its bytes gathered all the same, because
        // `Missing` needs them to tell where it ends.
        wanted_ =
            std::in_range<uint8_t>(selectedCode_) && (selectedCode_ != code_ || repeated_ == RepeatedCode::KeepLast);
        code_ = selectedCode_;
        raster_.clear();
        return charClass == UNCOMPRESSED_CLASS ? SoftFontFault::None : SoftFontFault::Unsupported;
    }

    size_t Missing() const { return size_t(BytesForDots(size_.width)) * size_.height - raster_.size(); }

    SoftFontFile& font_;
    RepeatedCode repeated_;
    int selectedCode_ = 0;

    // The character whose blocks are being read.
    int code_ = -1;
    bool wanted_ = false;
    SoftCharDescriptor descriptor_;
    Size size_;
    Bytes raster_;
};

void WriteBlockStart(ByteWriter& out, size_t length, bool continuation) {
    // The number in the command counts the prefix as well as `length`: a raster of 10 bytes with
    // its descriptor gives 2 + 14 + 10 = 26.
    out.Put(Format("\033(s%dW", BLOCK_PREFIX_SIZE + length));
    out.U8(BITMAP_FORMAT);
    out.U8(continuation);
}

void WriteCharHeader(ByteWriter& out, int code, const SoftChar& character, size_t rasterBytes) {
    out.Put(Format("\033*c%dE", code));
    WriteBlockStart(out, CHAR_DESCRIPTOR_SIZE + rasterBytes, false);
    out.U8(CHAR_DESCRIPTOR_SIZE);
    out.U8(UNCOMPRESSED_CLASS);
    out.U8(character.descriptor.orientation);
    out.U8(0);
    out.U16(character.descriptor.leftOffset);
    out.U16(character.descriptor.topOffset);
    out.U16(character.raster.size.width);
    out.U16(character.raster.size.height);
    out.U16(character.descriptor.deltaX);
}

}  // namespace

int SoftFontFile::CharCount() const {
    return static_cast<int>(std::ranges::count_if(chars, &std::optional<SoftChar>::has_value));
}

bool IsSoftFont(ByteView file) {
    const size_t escape = AsText(file).find('\033');
    // Text before the first escape is allowed, but that escape itself must open the header. The
    // scanner then settles whether the command ends in `W`.
    if (escape == std::string_view::npos || !AsText(file).substr(escape + 1).starts_with(")s"))
        return false;
    const auto command = PclScanner(file).Next();
    return command && command->name == HEADER_COMMAND;
}

SoftFontFile ReadSoftFont(ByteView file, RepeatedCode repeated) {
    SoftFontFile font;
    PclScanner scanner(file);
    auto command = scanner.Next();
    while (command && command->name != HEADER_COMMAND)
        command = scanner.Next();

    if (command && !scanner.Malformed()) {
        font.header = ReadSoftHeader(command->data);
        // Characters go straight into `font`, so those completed before a fault are kept.
        font.fault = CharCollector(font, repeated).ReadAll(scanner);
    } else {
        font.fault = SoftFontFault::NoHeader;
    }
    // Set on success as well, where it tells where reading stopped.
    font.faultPosition = file.size() - scanner.Rest().size();
    return font;
}

void WriteSoftHeader(Bytes& bytes, const SoftFontHeader& header) {
    const auto& [extraBytes, trailingBytes] = header.extras;
    ByteWriter out(bytes, ByteOrder::Big);
    out.Put(Format("\033)s%dW", SOFT_DESCRIPTOR_SIZE + extraBytes.size() + trailingBytes.size()));
    // A signed byte is written like an unsigned one: -3 goes out as 253, which `I8` reads as -3
    // again.
    for (const auto& [member, width] : DESCRIPTOR_FIELDS)
        width == Width::Word ? out.U16(header.*member) : out.U8(header.*member);
    std::string name = header.name;
    name.resize(SOFT_NAME_SIZE);
    out.Put(name);
    out.Put(extraBytes);
    out.Put(trailingBytes);
}

void WriteSoftChar(Bytes& bytes, int code, const SoftChar& character) {
    ByteWriter out(bytes, ByteOrder::Big);
    ByteReader raster(character.raster.bytes);
    const auto nextPiece = [&raster](size_t room) { return raster.Take(std::min(raster.Remaining(), room)); };

    // The first block has room for 32751 raster bytes and each later one for 32765, as only the
    // first carries a descriptor. A raster of 40000 bytes is split into 32751 and 7249. An empty
    // one still gets its first block.
    ByteView piece = nextPiece(LARGEST_BLOCK - BLOCK_PREFIX_SIZE - CHAR_DESCRIPTOR_SIZE);
    WriteCharHeader(out, code, character, piece.size());
    out.Put(piece);
    while (raster.Remaining() > 0) {
        piece = nextPiece(LARGEST_BLOCK - BLOCK_PREFIX_SIZE);
        WriteBlockStart(out, piece.size(), true);
        out.Put(piece);
    }
}

// To be asked before `WriteSoftChar`, which doesn't check: a left offset of 40000 would be read
// back as -25536. Offsets and advance are signed, while width and height may reach 65535.
bool FitsSoftDescriptor(const SoftChar& character) {
    const auto& [descriptor, raster] = character;
    return std::in_range<int16_t>(descriptor.leftOffset) && std::in_range<int16_t>(descriptor.topOffset) &&
           std::in_range<int16_t>(descriptor.deltaX) && std::in_range<uint16_t>(raster.size.width) &&
           std::in_range<uint16_t>(raster.size.height);
}
