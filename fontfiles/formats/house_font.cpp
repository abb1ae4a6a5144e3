/*
 * Reads and writes the front of a house font file and works out where each character's bands lie.
 * The entries hold no positions: ReadHouseHeader takes them in whatever order they come, then
 * AssignDataOffsets walks the table in code order and adds up the sizes, so the band data must lie
 * in that order without gaps. ReadHouseChar relies on those positions and needs the same file
 * bytes again. WriteHouseHeader leaves the bands to its caller.
 */
#include "fontfiles/formats/house_font.h"

#include <algorithm>

#include "fontfiles/formats/byte_io.h"

namespace {

constexpr std::string_view SIGNATURE = "Translation by Kestrevon, Inc.";
// Also tells a count of 256 from a count of 0.
constexpr int HIGH_CODES_FLAG = 0x80;
constexpr int RESERVED_BYTES = 9;

int BlankDotsRead(int stored, int version) {
    return version == HOUSE_VERSION_TOSHIBA ? (3 * stored + 1) / 2 & 0xFF : stored;
}

// Rounded so that a stored number up to 170 survives being read and written again: 3 is read as 5,
// and 5 goes back as 11 / 3 = 3. Dots can shift, since 4 is stored as 3 too.
int BlankDotsStored(int dots, int version) { return version == HOUSE_VERSION_TOSHIBA ? (2 * dots + 1) / 3 : dots; }

// For readers that take all the band data as one block; the largest value says that they cannot.
int64_t SizeWord(const CharTable& table, int passes) {
    int64_t size = 0;
    for (const CharEntry& entry : table)
        size += entry.DataSize(passes);
    return std::clamp<int64_t>(size, 1, UINT16_MAX);
}

bool ReadEntries(ByteReader& in, int count, CharTable& table) {
    for (int i = 0; i < count; ++i) {
        CharEntry& entry = table[in.U8()];
        // An entry that is already filled means that its code came twice, which fails the whole
        // file.
        if (entry.Defined())
            return false;
        // Items in braces are evaluated from left to right, so these reads follow the order of the
        // file.
        entry = {in.I16(), in.I16(), in.I16(), in.U8(), in.U8()};
        if (entry.width < 0)
            return false;
    }
    return bool(in);
}

void WriteEntry(ByteWriter& out, int code, const CharEntry& entry) {
    out.U8(code);
    out.U16(entry.advance);
    out.U16(entry.leftOffset);
    out.U16(entry.width);
    out.U8(entry.bands);
    out.U8(entry.lowestBandCode);
}

void WriteHouseSignature(ByteWriter& out) { out.Put(SIGNATURE); }

}  // namespace

BandLayout HouseFontFile::Layout() const { return {header.passes, HouseBandLayout(header.version).rowsBelowBaseline}; }

BandLayout HouseBandLayout(int version) {
    return {.passes = version == 1 || version == 2 ? 3 : 1,
            .rowsBelowBaseline = version == HOUSE_VERSION_TOSHIBA ? 15 : 7};
}

// With two entries and an empty commentary, the bands begin at 48 + 1 + 18 = 67. A first character
// of 10 columns and 2 bands in one pass puts the next at 87. One without a bitmap adds 0 and keeps
// its old position.
int64_t AssignDataOffsets(CharTable& table, int entryCount, int commentaryBytes, int passes) {
    int64_t position = HouseHeaderSize(entryCount, commentaryBytes);
    for (CharEntry& entry : table) {
        if (entry.HasBitmap())
            entry.data = static_cast<uint32_t>(position);
        position += entry.DataSize(passes);
    }
    return position;
}

bool CheckHouseSignature(ByteView file) { return AsText(file).starts_with(SIGNATURE); }

std::optional<HouseFontFile> ReadHouseHeader(ByteView file) {
    if (!CheckHouseSignature(file))
        return std::nullopt;
    ByteReader in(file);
    in.Skip(SIGNATURE.size());

    HouseFontFile font;
    HouseHeader& header = font.header;
    const int versionByte = in.U8();
    header.version = versionByte & ~HIGH_CODES_FLAG;
    in.Skip(2);  // the size word
    header.commentary = in.TakeString();
    header.fontByte = in.U8();
    header.passes = in.U8();
    header.blankTop = BlankDotsRead(in.U8(), header.version);
    header.blankBottom = BlankDotsRead(in.U8(), header.version);
    int count = in.U8();
    if (count == 0 && (versionByte & HIGH_CODES_FLAG))
        count = CHAR_CODES;
    in.Skip(1 + RESERVED_BYTES);

    if (!ReadEntries(in, count, font.table) || (header.passes != 1 && header.passes != 3))
        return std::nullopt;
    const int commentaryBytes = static_cast<int>(header.commentary.size()) + 1;
    // Each bitmap has to end inside the file, because ReadHouseChar cuts its view at these
    // positions without a further check.
    if (AssignDataOffsets(font.table, count, commentaryBytes, header.passes) > std::ssize(file))
        return std::nullopt;
    return font;
}

PlacedChar ReadHouseChar(ByteView file, const HouseFontFile& font, int code) {
    const CharEntry& entry = font.table[code];
    return BandsToChar(entry, file.subspan(entry.data), font.Layout());
}

void WriteHouseHeader(Bytes& bytes, const HouseHeader& header, const CharTable& table) {
    const int count = DefinedCharCount(table);
    ByteWriter out(bytes);
    WriteHouseSignature(out);
    out.U8(header.version | (HasHighChars(table) || count == CHAR_CODES ? HIGH_CODES_FLAG : 0));
    out.U16(SizeWord(table, header.passes));
    // The reader stops at the first NUL, so any text after one would be taken for the fields that
    // follow.
    out.Put(std::string_view(header.commentary).substr(0, header.commentary.find('\0')));
    out.U8(0);
    out.U8(header.fontByte);
    out.U8(header.passes);
    out.U8(BlankDotsStored(header.blankTop, header.version));
    out.U8(BlankDotsStored(header.blankBottom, header.version));
    out.U8(count);
    out.U8(HOUSE_END_MARK);
    out.Fill(RESERVED_BYTES);
    for (int code = 0; code < CHAR_CODES; ++code)
        if (table[code].Defined())
            WriteEntry(out, code, table[code]);
}
