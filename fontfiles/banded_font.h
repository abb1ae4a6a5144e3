// A whole font in memory, in one-pass bands: what the editor's readers give and its writers take.
#pragma once

#include <string>

#include "fontfiles/formats/font_model.h"

constexpr size_t LONGEST_COMMENTARY = 134;

struct BandedFont {
    CharTable table{};
    Bytes bytes;  // the entries' `data` are positions in these
    std::string commentary;
    int blankTop = 0, blankBottom = 0;
    HpAttributes hp;  // these two are not kept in a house font
    HpHeaderExtras extras;

    ByteView Bands(int code) const {
        const CharEntry& entry = table[code];
        return entry.HasBitmap() ? ByteView(bytes).subspan(entry.data, entry.DataSize()) : ByteView();
    }

    void Add(int code, CharEntry entry, ByteView bands) {
        entry.data = entry.HasBitmap() ? static_cast<uint32_t>(bytes.size()) : 0;
        table[code] = entry;
        bytes.insert(bytes.end(), bands.begin(), bands.end());
    }
};
