// Symbol-set maps (*.QMF): which outline character stands at each output code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int MAP_CODES = 256;

struct MapPair {
    int code = 0;  // 0 to 255
    int id = 0;    // outline character id, as written

    bool operator==(const MapPair&) const = default;
};

struct MapFile {
    std::string description;     // the first line, which begins with the symbol-set code
    std::vector<MapPair> pairs;  // in the file's order: a later pair for a code replaces an earlier one
    bool numberTooLong = false;  // the reading ended at a number too long to be read, and the map is damaged
};

// Whatever is not a pair of numbers ends the reading; a pair whose code lies outside 0 to 255 is skipped.
MapFile ParseMapFile(std::string_view text);
// None when the file cannot be read.
std::optional<MapFile> ReadMapFile(std::string_view name);

// 0 for a map without pairs.
int HighestCode(const MapFile& map);
