// Outline files (*.OLX): a 22-byte signature, a description and its NUL, then a TrueType or OpenType font.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

// Both parts point into the bytes that were parsed.
struct OutlineFile {
    std::string_view description;
    ByteView font;
};

std::optional<OutlineFile> ParseOutlineFile(ByteView file);
Bytes OutlineFileBytes(const OutlineFile& outline);

// At most 129 characters, whoever wrote the file; empty when it cannot be read. Only the head of the file is read.
std::string ReadOutlineDescription(std::string_view name);

// An id below 4096 is that Unicode code point; ids from 4096 count on from U+2000.
constexpr char32_t CodePointOfOutlineId(int id) { return id < 4096 ? id : id - 4096 + 0x2000; }
