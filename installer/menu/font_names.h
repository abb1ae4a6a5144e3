// The file names of the fonts that the installer makes.
#pragma once

#include <string>
#include <string_view>

#include "installer/menu/parameters.h"

constexpr bool IsHouseKind(FontKind kind) { return kind == FontKind::House || kind == FontKind::HouseScreen; }

// An HP name has three characters for the size, which end at Z99.
bool SizeHasName(FontKind kind, int tenths);
std::string FontFileName(FontKind kind, const TypefaceEntry& typeface, std::string_view mapName, int tenths);
