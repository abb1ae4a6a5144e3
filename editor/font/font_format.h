// Which format a font file has, or is meant to have.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/font/working_font.h"

constexpr bool IsHpFormat(FontFormat format) {
    return format == FontFormat::HpPortrait || format == FontFormat::HpLandscape;
}

// In lower case, from after the name's last dot.
std::string FontExtension(std::string_view name);
// The working font's format for a name without an extension.
FontFormat FormatFromExtension(std::string_view name);
// For the working font's format, with its dot.
std::string DefaultFontExtension();
std::string_view FontFormatName(FontFormat format);

// The contents decide between house and HP, with a warning when the name says otherwise; the name decides between
// portrait and landscape. None when the file is no font.
std::optional<FontFormat> DetectFontFormat(ByteView file, std::string_view name);
