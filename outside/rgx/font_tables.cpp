#include "outside/rgx/font_tables.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "fontfiles/formats/byte_io.h"
#include "platform/format.h"

namespace {

// The first word of a TrueType or OpenType font, whose table directory it begins, and that of a collection of fonts.
constexpr uint32_t SFNT_VERSIONS[] = {0x00010000, 0x4F54544F, 0x74727565, 0x74797031};  // 1.0, OTTO, true, typ1
constexpr uint32_t COLLECTION_TAG = 0x74746366;                                         // ttcf
constexpr size_t FIRST_FONT_AT = 12, TABLE_COUNT_AT = 4, FIRST_TABLE_AT = 12, TABLE_RECORD_BYTES = 16;
// What RGX reads, itself or through FreeType: outlines, metrics, the map, names, hinting programs and kerning. The
// others, such as a time stamp, a signature or substitutions, may be damaged without changing a dot.
constexpr std::string_view TABLES_READ[] = {"cmap", "head", "hhea", "hmtx", "maxp", "name", "OS/2", "post",
                                            "loca", "glyf", "cvt ", "fpgm", "prep", "CFF ", "kern", "GPOS"};
// Some tools count the glyph table padded to four bytes.
constexpr size_t GLYPH_TABLE_PADDING = 3;
constexpr size_t GLYPH_HEADER_BYTES = 10;
// Charstrings call subroutines 10 deep at most.
constexpr int MAX_SUBROUTINE_DEPTH = 10;
// A sound font's charstrings, followed through their subroutines, read a few times the bytes of its CFF table.
constexpr size_t CFF_READINGS = 8;

struct TableEntry {
    std::string_view tag;
    uint64_t offset = 0, length = 0;
};

// The directory's entries of the tables read; none for another form.
std::optional<std::vector<TableEntry>> TablesRead(ByteView font) {
    ByteReader reader(font, ByteOrder::Big);
    uint64_t start = 0;
    uint32_t version = reader.U32();
    if (version == COLLECTION_TAG) {
        reader.Seek(FIRST_FONT_AT);
        start = reader.U32();
        reader.Seek(start);
        version = reader.U32();
    }
    // FreeType itself refuses the other forms that it reads when they are cut short.
    if (std::ranges::find(SFNT_VERSIONS, version) == std::end(SFNT_VERSIONS))
        return std::nullopt;
    reader.Seek(start + TABLE_COUNT_AT);
    const int tables = reader.U16();
    reader.Seek(start + FIRST_TABLE_AT);
    std::vector<TableEntry> entries;
    for (int table = 0; table < tables && reader; ++table) {
        const std::string_view tag = AsText(reader.Take(4));
        reader.Skip(4);  // checksum
        // From the start of the file, in a collection too.
        const uint64_t offset = reader.U32(), length = reader.U32();
        if (std::ranges::find(TABLES_READ, tag) != std::end(TABLES_READ))
            entries.push_back({tag, offset, length});
    }
    return entries;
}

// A big-endian number of 1 to 4 bytes at a place in a table; what lies beyond it reads as 0.
uint32_t Number(ByteView table, size_t at, size_t size) {
    if (at > table.size() || size > table.size() - at)
        return 0;
    uint32_t number = 0;
    for (size_t byte = 0; byte < size; ++byte)
        number = number << 8 | table[at + byte];
    return number;
}
uint16_t U16(ByteView table, size_t at) {
    return table.size() >= 2 && at <= table.size() - 2 ? static_cast<uint16_t>(table[at] << 8 | table[at + 1]) : 0;
}
int16_t I16(ByteView table, size_t at) { return static_cast<int16_t>(U16(table, at)); }

struct Font {
    std::map<std::string_view, ByteView> tables;  // cut to the file
    int glyphs = 0;

    ByteView operator[](std::string_view tag) const {
        const auto table = tables.find(tag);
        return table == tables.end() ? ByteView() : table->second;
    }
    bool Has(std::string_view tag) const { return tables.contains(tag); }
};

std::optional<Font> ReadFont(ByteView font) {
    const auto entries = TablesRead(font);
    if (!entries)
        return std::nullopt;
    Font read;
    for (const TableEntry& entry : *entries)
        if (entry.offset <= font.size())
            read.tables[entry.tag] = font.subspan(entry.offset, std::min(entry.length, font.size() - entry.offset));
    read.glyphs = U16(read["maxp"], 4);
    return read;
}

// Where each glyph of a font with TrueType outlines begins in the glyph table, and the end of the last: as many as
// loca holds of them.
std::vector<uint32_t> GlyphPlaces(const Font& font) {
    // Short entries count words.
    const bool longForm = I16(font["head"], 50) != 0;
    const size_t entryBytes = longForm ? 4 : 2;
    const ByteView loca = font["loca"];
    std::vector<uint32_t> places(std::min<size_t>(loca.size() / entryBytes, size_t(font.glyphs) + 1));
    for (size_t glyph = 0; glyph < places.size(); ++glyph)
        places[glyph] = longForm ? Number(loca, 4 * glyph, 4) : uint32_t{U16(loca, 2 * glyph)} * 2;
    return places;
}

// How far a glyph's description reaches from the start of its header, as far as it lies within the glyph: one byte
// more than the glyph has when it runs past its end. Where the points' flags are not read, the most that they and the
// coordinates can take, and all of a glyph of components.
enum class Reach { Exact, Most };

size_t DescriptionBytes(ByteView glyph, Reach reach) {
    const auto byte = [&](size_t at) -> size_t { return at < glyph.size() ? glyph[at] : 0; };
    const auto word = [&](size_t at) { return byte(at) << 8 | byte(at + 1); };
    const size_t past = glyph.size() + 1;
    const int contours = I16(glyph, 0);
    size_t at = GLYPH_HEADER_BYTES;
    // Components are read only with their glyph.
    if (contours < 0 && reach == Reach::Most)
        return glyph.size();
    if (contours < 0) {
        // Components, each with its glyph, its placement and maybe a scale, while more follow.
        constexpr size_t WORD_ARGUMENTS = 0x1, SCALE = 0x8, MORE = 0x20, TWO_SCALES = 0x40, MATRIX = 0x80,
                         INSTRUCTIONS = 0x100;
        size_t flags = 0, anyFlags = 0;
        do {
            if (at + 4 > glyph.size())
                return past;
            flags = word(at);
            anyFlags |= flags;
            at += 4 + (flags & WORD_ARGUMENTS ? 4 : 2) +
                  (flags & SCALE        ? 2
                   : flags & TWO_SCALES ? 4
                   : flags & MATRIX     ? 8
                                        : 0);
        } while (flags & MORE);
        if (anyFlags & INSTRUCTIONS)
            at += 2 + word(at);
        return std::min(at, past);
    }
    // The ends of the contours, the instructions, and the points' flags, then their coordinates across and down, each
    // in one or two bytes or none, as the flags say.
    constexpr uint8_t SHORT_X = 0x2, SHORT_Y = 0x4, REPEAT = 0x8, SAME_X = 0x10, SAME_Y = 0x20;
    at += 2 * size_t(contours);
    if (at + 2 > glyph.size())
        return past;
    const size_t points = word(at - 2) + size_t{1};
    at += 2 + word(at);
    // A flag and two coordinates of two bytes each.
    constexpr size_t MOST_POINT_BYTES = 5;
    if (reach == Reach::Most)
        return std::min(at + MOST_POINT_BYTES * points, past);
    size_t coordinates = 0, point = 0;
    while (point < points && at < glyph.size()) {
        const uint8_t flag = glyph[at++];
        const size_t count = flag & REPEAT ? byte(at++) + 1 : 1;
        const size_t across = flag & SHORT_X  ? 1
                              : flag & SAME_X ? 0
                                              : 2,
                     down = flag & SHORT_Y  ? 1
                            : flag & SAME_Y ? 0
                                            : 2;
        coordinates += (across + down) * std::min(count, points - point);
        point += count;
    }
    return point < points ? past : std::min(at + coordinates, past);
}

std::optional<FontDamage> GlyphPlaceDamage(const Font& font) {
    const std::vector<uint32_t> places = GlyphPlaces(font);
    const ByteView glyf = font["glyf"];
    if (std::ssize(places) <= font.glyphs)
        return FontDamage{
            Format("loca places %d glyphs, and maxp gives %d", std::max<int>(places.size(), 1) - 1, font.glyphs)};
    for (int glyph = 0; glyph < font.glyphs; ++glyph)
        if (places[glyph + 1] < places[glyph])
            return FontDamage{"loca puts it before the glyph ahead of it", glyph + 1};
    if (places.back() > glyf.size() || glyf.size() - places.back() > GLYPH_TABLE_PADDING)
        return FontDamage{Format("loca ends the glyphs at byte %d, and glyf holds %d", places.back(), glyf.size())};
    // A glyph with no outline has no bytes. The headers' boxes are held against the outlines later.
    for (int glyph = 0; glyph < font.glyphs; ++glyph) {
        const size_t length = places[glyph + 1] - places[glyph];
        if (length > 0 && length < GLYPH_HEADER_BYTES)
            return FontDamage{Format("its %d bytes are too few for a header", length), glyph};
        if (length > 0 && I16(glyf, places[glyph]) == 0)
            return FontDamage{Format("its %d bytes hold no contour", length), glyph};
        // The points of each glyph are read in a job only where it draws the glyph, but what lies past what they can
        // take is the next glyph's.
        if (const size_t most = length == 0 ? 0 : DescriptionBytes(glyf.subspan(places[glyph], length), Reach::Most);
            most <= length && length - most > GLYPH_TABLE_PADDING)
            return FontDamage{
                Format("its description takes at most %d of the %d bytes that loca gives it", most, length), glyph};
    }
    return std::nullopt;
}

std::optional<FontDamage> MetricDamage(const Font& font) {
    const int metrics = U16(font["hhea"], 34);
    if (metrics < 1 || metrics > font.glyphs)
        return FontDamage{Format("hhea gives %d horizontal metrics for %d glyphs", metrics, font.glyphs)};
    const size_t needed = size_t{4} * metrics + size_t{2} * (font.glyphs - metrics);
    if (font["hmtx"].size() < needed)
        return FontDamage{Format("hmtx holds %d bytes, and the metrics of %d glyphs take %d", font["hmtx"].size(),
                                 font.glyphs, needed)};
    return std::nullopt;
}

bool IsUnicodeMap(int platform, int encoding) {
    constexpr int UNICODE_PLATFORM = 0, WINDOWS_PLATFORM = 3, WINDOWS_BASIC = 1, WINDOWS_FULL = 10;
    return platform == UNICODE_PLATFORM ||
           (platform == WINDOWS_PLATFORM && (encoding == WINDOWS_BASIC || encoding == WINDOWS_FULL));
}

std::optional<FontDamage> MappedGlyphDamage(const Font& font, uint32_t code, uint64_t glyph) {
    if (glyph < uint64_t(font.glyphs))
        return std::nullopt;
    return FontDamage{Format("cmap gives U+%04X glyph %d, and maxp gives %d glyphs", code, glyph, font.glyphs)};
}

// The bytes that a table's parts read, which a sound table bounds: parts that overlap or call each other could make a
// small table read the same bytes over and over.
struct Reading {
    size_t left;

    bool Read(size_t bytes) {
        const bool within = bytes <= left;
        left = within ? left - bytes : 0;
        return within;
    }
};

constexpr std::string_view MAPS_OVERLAP = "the maps of cmap overlap";

// Segments of codes, each mapped by a shift or through a list of glyphs.
std::optional<FontDamage> SegmentMapDamage(const Font& font, ByteView map, Reading& reading) {
    const size_t segments = U16(map, 6) / 2;
    const size_t ends = 14, starts = ends + 2 * segments + 2, shifts = starts + 2 * segments,
                 lists = shifts + 2 * segments;
    if (map.size() < lists + 2 * segments)
        return FontDamage{"cmap's segments run past its end"};
    if (!reading.Read(lists + 2 * segments))
        return FontDamage{std::string(MAPS_OVERLAP)};
    int previousEnd = -1;
    for (size_t segment = 0; segment < segments; ++segment) {
        const uint32_t start = U16(map, starts + 2 * segment), end = U16(map, ends + 2 * segment);
        const uint16_t shift = U16(map, shifts + 2 * segment);
        const size_t listAt = lists + 2 * segment, list = U16(map, listAt);
        // In order, so that every code is looked at once.
        if (end < start || static_cast<int>(start) <= previousEnd)
            return FontDamage{"cmap's segments are out of order"};
        previousEnd = static_cast<int>(end);
        // The last segment only closes the table.
        const uint32_t last = std::min<uint32_t>(end, 0xFFFE);
        if (list == 0 && start <= last) {
            // The glyphs count up from the first one, past 65535 to 0: the first code whose glyph is too large is
            // the first one, or the one that reaches the glyph count.
            const uint32_t first = (start + shift) & 0xFFFF, glyphs = font.glyphs;
            if (first >= glyphs)
                return MappedGlyphDamage(font, start, first);
            if (first + (last - start) >= glyphs)
                return MappedGlyphDamage(font, start + (glyphs - first), glyphs);
            continue;
        }
        for (uint32_t code = start; list != 0 && code <= last; ++code) {
            const size_t entry = listAt + list + 2 * (code - start);
            if (entry + 2 > map.size())
                return FontDamage{Format("cmap's list for U+%04X lies past its end", code)};
            if (!reading.Read(2))
                return FontDamage{std::string(MAPS_OVERLAP)};
            const uint16_t listed = U16(map, entry);
            const uint16_t glyph = listed == 0 ? 0 : listed + shift;
            if (const auto damage = MappedGlyphDamage(font, code, glyph))
                return damage;
        }
    }
    return std::nullopt;
}

// Groups of codes in order, each mapped to glyphs that count up from one (format 12) or all to one (format 13).
std::optional<FontDamage> GroupMapDamage(const Font& font, ByteView map, Reading& reading) {
    const int format = U16(map, 0);
    const uint32_t groups = Number(map, 12, 4);
    if (map.size() < 16 || (map.size() - 16) / 12 < groups)
        return FontDamage{"a map of cmap runs past its end"};
    if (!reading.Read(16 + 12 * size_t{groups}))
        return FontDamage{std::string(MAPS_OVERLAP)};
    int64_t previousEnd = -1;
    for (uint32_t group = 0; group < groups; ++group) {
        const size_t at = 16 + 12 * size_t{group};
        const uint32_t start = Number(map, at, 4), end = Number(map, at + 4, 4), glyph = Number(map, at + 8, 4);
        // FreeType passes over a map whose groups are out of order, and finds no character in it.
        if (end < start || start <= previousEnd)
            return FontDamage{"cmap's groups are out of order"};
        previousEnd = end;
        const uint64_t last = format == 12 ? uint64_t{glyph} + (end - start) : glyph;
        if (const auto damage = MappedGlyphDamage(font, end, last))
            return damage;
    }
    return std::nullopt;
}

// Unicode's own maps and Windows' Unicode ones, where FreeType finds characters. Of those, only the forms that map
// single codes to glyphs: variation sequences and the others are passed over. Records that share a map read it once.
std::optional<FontDamage> MapDamage(const Font& font) {
    const ByteView cmap = font["cmap"];
    Reading reading{cmap.size()};
    std::set<size_t> read;
    // Each map has a platform, encoding and language of its own. FreeType makes a map of every record, so that one
    // listed many times over makes it slow.
    std::set<std::tuple<int, int, uint32_t>> listed;
    for (size_t record = 0, records = U16(cmap, 2); record < records; ++record) {
        const int platform = U16(cmap, 4 + 8 * record), encoding = U16(cmap, 4 + 8 * record + 2);
        const ByteView map = cmap.subspan(std::min<size_t>(Number(cmap, 4 + 8 * record + 4, 4), cmap.size()));
        constexpr int FIRST_LONG_FORMAT = 8, VARIATIONS = 14;
        const int format = U16(map, 0);
        const uint32_t language = format == VARIATIONS          ? 0
                                  : format >= FIRST_LONG_FORMAT ? Number(map, 8, 4)
                                                                : U16(map, 4);
        if (!listed.emplace(platform, encoding, language).second)
            return FontDamage{Format("cmap lists its map for platform %d, encoding %d and language %d twice", platform,
                                     encoding, language)};
    }
    for (size_t record = 0, records = U16(cmap, 2); record < records; ++record) {
        if (!IsUnicodeMap(U16(cmap, 4 + 8 * record), U16(cmap, 4 + 8 * record + 2)))
            continue;
        const size_t offset = Number(cmap, 4 + 8 * record + 4, 4);
        if (offset >= cmap.size())
            return FontDamage{"a map of cmap lies past its end"};
        if (!read.insert(offset).second)
            continue;
        const ByteView map = cmap.subspan(offset);
        const int format = U16(map, 0);
        if (format == 0 || format == 6) {
            const uint32_t first = format == 0 ? 0 : U16(map, 6), count = format == 0 ? 256 : U16(map, 8);
            const size_t at = format == 0 ? 6 : 10, entryBytes = format == 0 ? 1 : 2;
            if (map.size() < at + entryBytes * count)
                return FontDamage{"a map of cmap runs past its end"};
            if (!reading.Read(at + entryBytes * count))
                return FontDamage{std::string(MAPS_OVERLAP)};
            for (uint32_t index = 0; index < count; ++index)
                if (const auto damage =
                        MappedGlyphDamage(font, first + index, Number(map, at + entryBytes * index, entryBytes)))
                    return damage;
        } else if (format == 4) {
            if (auto damage = SegmentMapDamage(font, map, reading))
                return damage;
        } else if (format == 12 || format == 13) {
            if (auto damage = GroupMapDamage(font, map, reading))
                return damage;
        }
    }
    return std::nullopt;
}

// A counted list of runs of bytes in a CFF table.
struct CffIndex {
    ByteView data;                  // from the byte before the first run, where the offsets count from
    std::vector<uint32_t> offsets;  // one more than the runs
    size_t end = 0;                 // where what follows it begins

    int Count() const { return offsets.empty() ? 0 : static_cast<int>(offsets.size() - 1); }
    ByteView Item(int item) const { return data.subspan(offsets[item], offsets[item + 1] - offsets[item]); }
};

std::optional<CffIndex> ReadIndex(ByteView cff, size_t at) {
    ByteReader reader(cff, ByteOrder::Big);
    reader.Seek(at);
    const int count = reader.U16();
    if (!reader)
        return std::nullopt;
    if (count == 0)
        return CffIndex{.end = at + 2};
    const size_t offsetBytes = reader.U8();
    if (offsetBytes < 1 || offsetBytes > 4 || reader.Remaining() < (count + size_t{1}) * offsetBytes)
        return std::nullopt;
    CffIndex index;
    index.offsets.resize(count + size_t{1});
    const ByteView offsets = reader.Rest();
    for (size_t offset = 0, at = 0; offset < index.offsets.size(); ++offset)
        for (size_t byte = 0; byte < offsetBytes; ++byte)
            index.offsets[offset] = index.offsets[offset] << 8 | offsets[at++];
    const size_t dataAt = reader.Position() + (count + size_t{1}) * offsetBytes - 1;
    if (index.offsets[0] != 1 || !std::ranges::is_sorted(index.offsets) || index.offsets.back() > cff.size() - dataAt)
        return std::nullopt;
    index.data = cff.subspan(dataAt);
    index.end = dataAt + index.offsets.back();
    return index;
}

// A dictionary's operands by operator; the two-byte operator 12 x is 1200 + x. Real numbers read as 0.
std::map<int, std::vector<int64_t>> ReadDict(ByteView dict) {
    std::map<int, std::vector<int64_t>> entries;
    std::vector<int64_t> operands;
    for (size_t at = 0; at < dict.size();) {
        const int byte = dict[at++];
        if (byte <= 21) {
            entries[byte == 12 && at < dict.size() ? 1200 + dict[at++] : byte] = std::exchange(operands, {});
        } else if (byte == 28 || byte == 29) {
            const size_t size = byte == 28 ? 2 : 4;
            const uint32_t value = Number(dict, at, size);
            operands.push_back(size == 2 ? int16_t(value) : int32_t(value));
            at += size;
        } else if (byte == 30) {
            while (at < dict.size() && (dict[at] & 0x0F) != 0x0F && (dict[at] & 0xF0) != 0xF0)
                ++at;
            ++at;
            operands.push_back(0);
        } else if (byte >= 32 && byte <= 246) {
            operands.push_back(byte - 139);
        } else if (byte >= 247 && byte <= 254) {
            const int low = at < dict.size() ? dict[at] : 0;
            ++at;
            operands.push_back(byte <= 250 ? (byte - 247) * 256 + low + 108 : -(byte - 251) * 256 - low - 108);
        }
    }
    return entries;
}

int64_t Operand(const std::map<int, std::vector<int64_t>>& dict, int op, size_t index = 0) {
    const auto entry = dict.find(op);
    return entry != dict.end() && index < entry->second.size() ? entry->second[index] : -1;
}

constexpr int CHARSET = 15, CHAR_STRINGS = 17, PRIVATE = 18, SUBROUTINES = 19, CHARSTRING_TYPE = 1206,
              FONT_DICTS = 1236, FONT_DICT_SELECT = 1237;

// The local subroutines of a font dictionary; none when they lie past the table.
std::optional<CffIndex> LocalSubroutines(ByteView cff, const std::map<int, std::vector<int64_t>>& dict) {
    const int64_t size = Operand(dict, PRIVATE, 0), offset = Operand(dict, PRIVATE, 1);
    if (size < 0 || offset < 0 || uint64_t(offset) > cff.size() || uint64_t(size) > cff.size() - offset)
        return std::nullopt;
    const int64_t subroutines = Operand(ReadDict(cff.subspan(offset, size)), SUBROUTINES);
    return subroutines < 0 ? CffIndex() : ReadIndex(cff, offset + subroutines);
}

// The local subroutines of each private dictionary, each read once however many font dictionaries share it.
struct PrivateDicts {
    ByteView cff;
    Reading& reading;
    std::map<std::pair<int64_t, int64_t>, std::optional<CffIndex>> read;

    // None when they lie past the table or take more reading than it holds.
    std::optional<CffIndex> Subroutines(const std::map<int, std::vector<int64_t>>& dict) {
        const std::pair place(Operand(dict, PRIVATE, 1), Operand(dict, PRIVATE, 0));
        if (const auto known = read.find(place); known != read.end())
            return known->second;
        auto subroutines = LocalSubroutines(cff, dict);
        if (subroutines && !reading.Read(std::max<int64_t>(place.second, 0) + 4 * subroutines->offsets.size()))
            subroutines.reset();
        return read[place] = subroutines;
    }
};

enum class Ending { Endchar, Return, Damaged, Endless };

// Enough of the drawing state to follow a charstring to its end: the operands on the stack, the last of them, and the
// stems declared, which fix the length of a hint mask.
struct CharstringWalk {
    const CffIndex& global;
    const CffIndex& local;
    Reading& reading;
    int operands = 0, stems = 0;
    int64_t last = 0;

    static int64_t Bias(const CffIndex& subroutines) {
        return subroutines.Count() < 1240 ? 107 : subroutines.Count() < 33900 ? 1131 : 32768;
    }

    Ending Walk(ByteView code, int depth) {
        if (depth > MAX_SUBROUTINE_DEPTH)
            return Ending::Damaged;
        if (!reading.Read(code.size()))
            return Ending::Endless;
        for (size_t at = 0; at < code.size();) {
            const int byte = code[at];
            if (byte >= 32 || byte == 28) {
                const size_t size = byte == 28 ? 3 : byte == 255 ? 5 : byte >= 247 ? 2 : 1;
                if (at + size > code.size())
                    return Ending::Damaged;
                const int next = size > 1 ? code[at + 1] : 0;
                last = byte == 28    ? int16_t(U16(code, at + 1))
                       : byte == 255 ? int32_t(Number(code, at + 1, 4)) >> 16
                       : byte <= 246 ? byte - 139
                       : byte <= 250 ? (byte - 247) * 256 + next + 108
                                     : -(byte - 251) * 256 - next - 108;
                ++operands;
                at += size;
                continue;
            }
            ++at;
            switch (byte) {
            case 1:
            case 3:
            case 18:
            case 23:  // stems
                stems += operands / 2;
                operands = 0;
                break;
            case 19:
            case 20:  // hint and counter masks, which may declare vertical stems first
                stems += operands / 2;
                operands = 0;
                at += (stems + 7) / 8;
                if (at > code.size())
                    return Ending::Damaged;
                break;
            case 10:
            case 29: {  // local and global subroutine calls
                const CffIndex& subroutines = byte == 10 ? local : global;
                const int64_t number = last + Bias(subroutines);
                if (operands == 0 || number < 0 || number >= subroutines.Count())
                    return Ending::Damaged;
                --operands;
                if (const Ending ending = Walk(subroutines.Item(static_cast<int>(number)), depth + 1);
                    ending != Ending::Return)
                    return ending;
                break;
            }
            case 11: return Ending::Return;
            case 14: return Ending::Endchar;
            case 12:
                if (at++ >= code.size())
                    return Ending::Damaged;
                operands = 0;
                break;
            default: operands = 0;
            }
        }
        return Ending::Damaged;
    }
};

// Of a font that names its private dictionaries by glyph: the dictionary of each glyph.
std::optional<std::vector<int>> FontDictsOfGlyphs(ByteView cff, int64_t at, int glyphs, int dicts) {
    std::vector<int> chosen(glyphs, -1);
    const int format = at < 0 ? -1 : int(Number(cff, at, 1));
    if (format == 0 && uint64_t(at) + 1 + glyphs <= cff.size()) {
        for (int glyph = 0; glyph < glyphs; ++glyph)
            chosen[glyph] = int(Number(cff, at + 1 + glyph, 1));
    } else if (format == 3) {
        const int ranges = U16(cff, at + 1);
        for (int range = 0; range < ranges; ++range) {
            const size_t record = at + 3 + 3 * size_t(range);
            const int first = U16(cff, record), end = U16(cff, record + 3), dict = int(Number(cff, record + 2, 1));
            // In order, so that every glyph is given its dictionary once.
            if (end <= first)
                return std::nullopt;
            for (int glyph = first; glyph < std::min(end, glyphs); ++glyph)
                chosen[glyph] = dict;
        }
    }
    if (std::ranges::any_of(chosen, [&](int dict) { return dict < 0 || dict >= dicts; }))
        return std::nullopt;
    return chosen;
}

// A charset: predefined, or the names of the glyphs after the first, listed or in ranges.
std::optional<FontDamage> CharsetDamage(ByteView cff, int64_t at, int glyphs) {
    constexpr int64_t LAST_PREDEFINED = 2;
    if (at <= LAST_PREDEFINED)
        return std::nullopt;
    const int format = int(Number(cff, at, 1));
    size_t end = at + 1;
    if (format == 0) {
        end += 2 * size_t(glyphs - 1);
    } else if (format == 1 || format == 2) {
        const size_t countBytes = format == 1 ? 1 : 2;
        for (int named = 1; named < glyphs && end <= cff.size(); end += 2 + countBytes)
            named += int(Number(cff, end + 2, countBytes)) + 1;
    } else {
        return FontDamage{Format("the charset of CFF has format %d", format)};
    }
    if (end > cff.size())
        return FontDamage{"the charset of CFF runs past its end"};
    return std::nullopt;
}

std::optional<FontDamage> CffDamage(const Font& font, std::optional<std::span<const int>> charstrings) {
    const ByteView cff = font["CFF "];
    // FreeType reads version 1, whose header is at least 4 bytes and names a size of offsets of 1 to 4.
    if (const int major = int(Number(cff, 0, 1)), header = int(Number(cff, 2, 1)), offsetBytes = int(Number(cff, 3, 1));
        major != 1 || header < 4 || offsetBytes < 1 || offsetBytes > 4)
        return FontDamage{
            Format("the header of CFF gives version %d, %d bytes and offsets of %d", major, header, offsetBytes)};
    const auto names = ReadIndex(cff, Number(cff, 2, 1));
    const auto tops = names ? ReadIndex(cff, names->end) : std::nullopt;
    const auto strings = tops && tops->Count() > 0 ? ReadIndex(cff, tops->end) : std::nullopt;
    const auto global = strings ? ReadIndex(cff, strings->end) : std::nullopt;
    if (!global)
        return FontDamage{"the head of CFF runs past its end"};
    const auto top = ReadDict(tops->Item(0));
    const int64_t charStringsAt = Operand(top, CHAR_STRINGS);
    const auto charStrings = charStringsAt < 0 ? std::nullopt : ReadIndex(cff, charStringsAt);
    if (!charStrings)
        return FontDamage{"the charstrings of CFF run past its end"};
    if (charStrings->Count() != font.glyphs)
        return FontDamage{
            Format("CFF holds %d charstrings, and maxp gives %d glyphs", charStrings->Count(), font.glyphs)};
    if (auto damage = CharsetDamage(cff, Operand(top, CHARSET), font.glyphs))
        return damage;
    // Type 1 charstrings are read by FreeType alone.
    if (Operand(top, CHARSTRING_TYPE) != -1 && Operand(top, CHARSTRING_TYPE) != 2)
        return std::nullopt;

    // A font that names its private dictionaries by glyph has one for each of its font dictionaries.
    std::vector<std::map<int, std::vector<int64_t>>> privateOwners{top};
    std::vector<int> dictOfGlyph(font.glyphs, 0);
    if (const int64_t dictsAt = Operand(top, FONT_DICTS); dictsAt >= 0) {
        const auto dicts = ReadIndex(cff, dictsAt);
        const auto chosen =
            dicts ? FontDictsOfGlyphs(cff, Operand(top, FONT_DICT_SELECT), font.glyphs, dicts->Count()) : std::nullopt;
        if (!chosen)
            return FontDamage{"the font dictionaries of CFF do not cover its glyphs"};
        dictOfGlyph = *chosen;
        privateOwners.clear();
        for (int dict = 0; dict < dicts->Count(); ++dict)
            privateOwners.push_back(ReadDict(dicts->Item(dict)));
    }
    Reading reading{CFF_READINGS * cff.size()};
    PrivateDicts privates{cff, reading};
    std::vector<CffIndex> locals;
    for (const auto& owner : privateOwners) {
        const auto subroutines = privates.Subroutines(owner);
        if (!subroutines)
            return FontDamage{"a private dictionary of CFF runs past its end"};
        locals.push_back(*subroutines);
    }
    std::vector<int> every;
    if (!charstrings) {
        every.resize(font.glyphs);
        std::iota(every.begin(), every.end(), 0);
    }
    for (const int glyph : charstrings.value_or(every)) {
        if (glyph < 0 || glyph >= font.glyphs)
            continue;
        CharstringWalk walk{*global, locals[dictOfGlyph[glyph]], reading};
        const Ending ending = walk.Walk(charStrings->Item(glyph), 0);
        if (ending == Ending::Endless)
            return FontDamage{
                Format("its charstring calls subroutines too often: the charstrings read more than %d times the bytes "
                       "of CFF",
                       CFF_READINGS),
                glyph};
        if (ending != Ending::Endchar)
            return FontDamage{"its charstring breaks off", glyph};
    }
    return std::nullopt;
}

}  // namespace

bool HasTableDirectory(ByteView font) { return TablesRead(font).has_value(); }

uint64_t BytesOfTables(ByteView font) {
    const auto entries = TablesRead(font);
    if (!entries)
        return 0;
    // The directory itself.
    ByteReader reader(font, ByteOrder::Big);
    uint64_t start = 0;
    if (reader.U32() == COLLECTION_TAG) {
        reader.Seek(FIRST_FONT_AT);
        start = reader.U32();
    }
    reader.Seek(start + TABLE_COUNT_AT);
    uint64_t end = start + FIRST_TABLE_AT + TABLE_RECORD_BYTES * reader.U16();
    for (const TableEntry& entry : *entries)
        end = std::max(end, entry.offset + entry.length);
    return end;
}

std::optional<FontDamage> TableDamage(ByteView bytes, std::optional<std::span<const int>> charstrings) {
    const auto font = ReadFont(bytes);
    if (!font)
        return std::nullopt;
    for (const std::string_view tag : {"head", "hhea", "maxp", "hmtx", "cmap"})
        if (!font->Has(tag))
            return FontDamage{Format("it has no %s table", tag)};
    if (font->glyphs == 0)
        return FontDamage{"maxp gives no glyphs"};
    // FreeType scales by no other size of the em.
    constexpr int FEWEST_UNITS = 16, MOST_UNITS = 16384;
    if (const int units = U16((*font)["head"], 18); units < FEWEST_UNITS || units > MOST_UNITS)
        return FontDamage{Format("head gives %d units to the em", units)};
    if (auto damage = MetricDamage(*font))
        return damage;
    if (font->Has("glyf") || font->Has("loca")) {
        if (auto damage = GlyphPlaceDamage(*font))
            return damage;
    } else if (font->Has("CFF ")) {
        if (auto damage = CffDamage(*font, charstrings))
            return damage;
    }
    return MapDamage(*font);
}

std::optional<FontDamage> CharstringDamage(ByteView bytes, std::span<const int> glyphs) {
    const auto font = ReadFont(bytes);
    if (!font || font->Has("glyf") || font->Has("loca") || !font->Has("CFF "))
        return std::nullopt;
    return CffDamage(*font, glyphs);
}

std::vector<MapRecord> UnicodeMaps(ByteView bytes) {
    const auto font = ReadFont(bytes);
    if (!font)
        return {};
    const ByteView cmap = (*font)["cmap"];
    std::vector<MapRecord> maps;
    for (size_t record = 0, records = U16(cmap, 2); record < records; ++record) {
        const int platform = U16(cmap, 4 + 8 * record), encoding = U16(cmap, 4 + 8 * record + 2);
        if (IsUnicodeMap(platform, encoding))
            maps.push_back({platform, encoding, U16(cmap, Number(cmap, 4 + 8 * record + 4, 4))});
    }
    return maps;
}

TrueTypeGlyphs::TrueTypeGlyphs(ByteView bytes) {
    const auto font = ReadFont(bytes);
    if (!font || !font->Has("glyf"))
        return;
    glyf_ = (*font)["glyf"];
    loca_ = (*font)["loca"];
    longForm_ = I16((*font)["head"], 50) != 0;
    count_ = font->glyphs;
}

ByteView TrueTypeGlyphs::Bytes(int glyph) const {
    // Short entries count words.
    const auto place = [&](int entry) {
        return longForm_ ? Number(loca_, 4 * size_t(entry), 4) : uint32_t{U16(loca_, 2 * size_t(entry))} * 2;
    };
    const uint32_t start = place(glyph);
    return glyf_.subspan(start, place(glyph + 1) - start);
}

std::optional<GlyphBox> TrueTypeGlyphs::Box(int glyph) const {
    const ByteView bytes = Bytes(glyph);
    if (bytes.empty())
        return std::nullopt;
    return GlyphBox{I16(bytes, 2), I16(bytes, 4), I16(bytes, 6), I16(bytes, 8)};
}

std::optional<std::string> TrueTypeGlyphs::DescriptionDamage(int glyph) const {
    const ByteView bytes = Bytes(glyph);
    if (bytes.empty())
        return std::nullopt;
    const size_t used = DescriptionBytes(bytes, Reach::Exact);
    if (used > bytes.size())
        return Format("its description runs past its %d bytes", bytes.size());
    if (bytes.size() - used > GLYPH_TABLE_PADDING)
        return Format("its description takes %d of the %d bytes that loca gives it", used, bytes.size());
    return std::nullopt;
}
