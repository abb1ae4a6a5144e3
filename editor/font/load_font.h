// Turning a font file, or nothing, into the working font.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/font/working_font.h"
#include "fontfiles/font_readers.h"
#include "platform/bytes.h"

enum class LoadOccasion { StartUp, Menu };

// Offers to save the old font first. The name is asked for when none is given, and "nul" is a blank font.
// Once a font file is chosen, any failure leaves a blank font without a name; DoneBlank when that needs no report.
Status LoadFont(LoadOccasion occasion, const std::optional<std::string>& name);

struct FontSource {
    std::string name;
    FontFormat format = FontFormat::None;  // None: the user asked for a blank font
    Bytes bytes;
};

// Asks until the user names a font file; none when the user gives up. A font to edit is never one of the editor's work
// files, which making the working copy would destroy.
std::optional<FontSource> OpenFontFile(std::string_view prompt, const std::optional<std::string>& givenName,
                                       std::string_view defaultName, bool toEdit = false);
// Reads and checks the whole font, without touching the working one.
LoadedFont ReadFontSource(const FontSource& source);
