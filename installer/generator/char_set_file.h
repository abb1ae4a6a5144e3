// The character-set file, which tells the outline generator which characters to make.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "installer/generator/map_file.h"
#include "platform/bytes.h"

// The outline character id for each output code; 0 is no character.
using CharSetFile = std::array<uint16_t, MAP_CODES>;

// An id that no slot can hold gives no character.
CharSetFile CharSetOfMap(const MapFile& map);

Bytes CharSetBytes(const CharSetFile& slots);
std::optional<CharSetFile> ParseCharSet(ByteView file);
