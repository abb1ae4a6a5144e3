/*
 * Turns a symbol-set map into an array of outline ids indexed by output code, and carries that
 * array to and from its file form.
 */
#include "installer/generator/char_set_file.h"

#include <utility>

#include "fontfiles/formats/byte_io.h"

namespace {

constexpr std::string_view MAGIC = "$CSD";
constexpr size_t ZEROS_BEFORE = 64, ZEROS_AFTER = 128;

}  // namespace

// Codes index the array unchecked, so they must lie in 0 to 255, as ParseMapFile ensures. A later
// pair overwrites an earlier one, even with 0.
CharSetFile CharSetOfMap(const MapFile& map) {
    CharSetFile slots{};
    for (const MapPair& pair : map.pairs)
        slots[pair.code] = std::in_range<uint16_t>(pair.id) ? pair.id : 0;
    return slots;
}

// The file takes 4 + 64 + 256 * 2 + 128 = 708 bytes.
Bytes CharSetBytes(const CharSetFile& slots) {
    Bytes file;
    ByteWriter out(file);
    out.Put(MAGIC);
    out.Fill(ZEROS_BEFORE);
    for (const uint16_t id : slots)
        out.U16(id);
    out.Fill(ZEROS_AFTER);
    return file;
}

std::optional<CharSetFile> ParseCharSet(ByteView file) {
    ByteReader in(file);
    in.Skip(MAGIC.size() + ZEROS_BEFORE);
    CharSetFile slots;
    for (uint16_t& id : slots)
        id = in.U16();
    // The closing zeros are not looked at.
    return in && AsText(file).starts_with(MAGIC) ? std::optional(slots) : std::nullopt;
}
