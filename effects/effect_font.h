// A font on its way through the effects: characters are taken from the input and put into an output of its format.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fontfiles/formats/dot_rows.h"
#include "platform/console.h"

// What a format asks of the work bitmap.
struct FontRoom {
    int leftMargin = 0;
    int spareColumns = 0;
    int height = 0;  // of the font's line, in dots; a shadow is a share of it
};

class EffectFont {
public:
    virtual ~EffectFont() = default;

    virtual void PrintDescription() const = 0;
    virtual FontRoom Room() const = 0;

    // None when the input lacks the code.
    virtual std::optional<PlacedChar> LoadChar(int code) const = 0;
    // Codes come in ascending order. False when the format cannot hold the character.
    virtual bool WriteEffectChar(int code, const PlacedChar& character) = 0;
    // The whole output file; none, after a report, when it would not be a sound copy of the font.
    virtual std::optional<Bytes> Finish() = 0;
};

// Both give null, after a report, for a file that cannot be used.
std::unique_ptr<EffectFont> OpenHouseFont(Bytes file);
// The output's name tells its typeface, style and size.
std::unique_ptr<EffectFont> OpenSoftFont(ByteView file, const std::string& inputName, const std::string& outputName);

inline void ReportOutOfMemory(int place) { Print("Error:  Out of memory : %d\n", place); }
