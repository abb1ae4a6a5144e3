#include "outside/rgx/pair_positioning.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <set>

namespace {

constexpr int PAIR_LOOKUP = 2, EXTENSION_LOOKUP = 9;
constexpr unsigned X_ADVANCE = 4;
// Far more than any real font has. Tables may share their parts, so a small file could ask for endless work.
constexpr int MAX_LOOKUPS = 64, MAX_SUBTABLES = 256;

// A table of big-endian words, addressed by word. Beyond its end all are 0.
struct Words {
    ByteView bytes;

    int operator[](size_t index) const {
        return index < bytes.size() / 2 ? bytes[2 * index] << 8 | bytes[2 * index + 1] : 0;
    }
    // The count at an index, cut to the records that are really there behind it.
    int Count(size_t index, size_t recordWords) const {
        return static_cast<int>(std::min<size_t>((*this)[index], bytes.size() / 2 / recordWords));
    }
    Words At(size_t offset) const { return {offset > 0 && offset < bytes.size() ? bytes.subspan(offset) : ByteView()}; }
    Words Child(size_t index) const { return At((*this)[index]); }
};

// In a counted list of records sorted by glyph, the index of the last record that starts at or before this glyph.
std::optional<size_t> FindRecord(Words table, size_t countAt, size_t recordWords, int glyph) {
    const auto place = [=](int record) { return countAt + 1 + record * recordWords; };
    int after = 0;
    for (int end = table.Count(countAt, recordWords); after < end;) {
        const int middle = (after + end) / 2;
        if (table[place(middle)] <= glyph)
            after = middle + 1;
        else
            end = middle;
    }
    return after == 0 ? std::nullopt : std::optional(place(after - 1));
}

std::optional<size_t> FindExact(Words table, size_t countAt, size_t recordWords, int glyph) {
    const auto record = FindRecord(table, countAt, recordWords, glyph);
    return record && table[*record] == glyph ? record : std::nullopt;
}

// A range is its first glyph, its last glyph and a value.
std::optional<size_t> FindRange(Words table, int glyph) {
    const auto range = FindRecord(table, 1, 3, glyph);
    return range && glyph <= table[*range + 1] ? range : std::nullopt;
}

std::optional<size_t> CoverageIndex(Words coverage, int glyph) {
    if (coverage[0] == 1) {
        const auto listed = FindExact(coverage, 1, 1, glyph);
        return listed ? std::optional(*listed - 2) : std::nullopt;
    }
    const auto range = FindRange(coverage, glyph);
    return range ? std::optional<size_t>(coverage[*range + 2] + glyph - coverage[*range]) : std::nullopt;
}

size_t ClassOf(Words classes, int glyph) {
    if (classes[0] == 1)
        return glyph >= classes[1] && glyph - classes[1] < classes[2] ? classes[3 + glyph - classes[1]] : 0;
    const auto range = FindRange(classes, glyph);
    return range ? classes[*range + 2] : 0;
}

// Format 1 lists the second glyphs of each first one; format 2 is a grid of glyph classes.
std::optional<int> Adjustment(Words subtable, size_t coverageIndex, int first, int second) {
    const unsigned firstFields = subtable[2], secondFields = subtable[3];
    const size_t valueWords = std::popcount(firstFields) + std::popcount(secondFields);
    const auto advance = [&](Words table, size_t values) -> int {
        const size_t field = values + std::popcount(firstFields & (X_ADVANCE - 1));
        return firstFields & X_ADVANCE ? static_cast<int16_t>(table[field]) : 0;
    };
    if (subtable[0] == 1) {
        const Words seconds = subtable.Child(5 + coverageIndex);
        const auto record = FindExact(seconds, 0, 1 + valueWords, second);
        return record ? std::optional(advance(seconds, *record + 1)) : std::nullopt;
    }
    const size_t cell = ClassOf(subtable.Child(4), first) * subtable[7] + ClassOf(subtable.Child(5), second);
    return advance(subtable, 8 + cell * valueWords);
}

// The lookups of the feature "kern", whatever the script.
std::set<int> KernLookups(Words gpos) {
    const Words features = gpos.Child(3);
    std::set<int> lookups;
    for (int record = 0; record < features.Count(0, 3); ++record) {
        if (!AsText(features.At(2 + 6 * record).bytes).starts_with("kern"))
            continue;
        const Words feature = features.Child(3 + 3 * record);
        for (int index = 0; index < std::min(feature[1], MAX_LOOKUPS) && lookups.size() < MAX_LOOKUPS; ++index)
            lookups.insert(feature[2 + index]);
    }
    return lookups;
}

std::vector<Words> PairSubtables(Words lookup) {
    std::vector<Words> subtables;
    for (int index = 0; index < std::min(lookup[2], MAX_SUBTABLES); ++index) {
        const Words subtable = lookup.Child(3 + index);
        if (lookup[0] == PAIR_LOOKUP)
            subtables.push_back(subtable);
        else if (lookup[0] == EXTENSION_LOOKUP && subtable[1] == PAIR_LOOKUP)
            subtables.push_back(subtable.At(static_cast<size_t>(subtable[2]) << 16 | subtable[3]));
    }
    return subtables;
}

// Within one lookup, the first subtable that knows a pair settles it.
void AddRow(std::span<int> row, std::span<const Words> subtables, int first, std::span<const int> glyphs) {
    std::vector<bool> settled(glyphs.size());
    for (const Words& subtable : subtables) {
        const auto covered = CoverageIndex(subtable.Child(1), first);
        for (size_t b = 0; covered && b < glyphs.size(); ++b) {
            if (const auto amount = settled[b] ? std::nullopt : Adjustment(subtable, *covered, first, glyphs[b])) {
                row[b] += *amount;
                settled[b] = true;
            }
        }
    }
}

}  // namespace

std::vector<int> PairAdjustments(ByteView gpos, std::span<const int> glyphs) {
    const Words table{gpos};
    const size_t count = glyphs.size();
    std::vector<int> amounts(count * count);
    for (const int lookup : KernLookups(table)) {
        const std::vector<Words> subtables = PairSubtables(table.Child(4).Child(1 + lookup));
        for (size_t a = 0; a < count; ++a)
            AddRow(std::span(amounts).subspan(a * count, count), subtables, glyphs[a], glyphs);
    }
    return amounts;
}
