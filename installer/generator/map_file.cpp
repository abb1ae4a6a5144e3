/*
 * Reads a symbol-set map: the first line is kept as the description, and the rest is taken as
 * pairs of integers until one is incomplete. How the reading stopped decides whether the map is
 * marked as damaged.
 */
#include "installer/generator/map_file.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"

namespace {

// Where a number begins that cannot be taken, it is one too long to read.
bool NumberBegins(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    return !text.empty() && IsDigit(text.front());
}

}  // namespace

MapFile ParseMapFile(std::string_view text) {
    // Without a line end the whole text is the description, and there are no pairs.
    MapFile map{std::string(text.substr(0, text.find('\n')))};
    text.remove_prefix(map.description.size());
    for (;;) {
        const auto code = TakeInteger(text);
        const auto id = TakeInteger(text);
        if (!code || !id) {
            // A text that ends or goes on in words is a normal end, but digits still waiting mean
            // that TakeInteger refused a number.
            map.numberTooLong = NumberBegins(text);
            return map;
        }
        if (*code >= 0 && *code < MAP_CODES)
            map.pairs.push_back({*code, *id});
    }
}

std::optional<MapFile> ReadMapFile(std::string_view name) {
    const auto text = ReadTextFile(name);
    return text ? std::optional(ParseMapFile(*text)) : std::nullopt;
}

int HighestCode(const MapFile& map) {
    int highest = 0;
    for (const MapPair& pair : map.pairs)
        highest = std::max(highest, pair.code);
    return highest;
}
