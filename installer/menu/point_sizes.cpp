/*
 * Converts between the user's text of sizes and a list of tenths of a point, so that 12.5 points
 * are 125. ParseSizes and FormatSizes are the two directions, and a change parses the text, edits
 * the list and writes it anew. StoreSizes then looks for the notation that the SizeText prefers,
 * which the terms can show only where enough sizes are neighbours.
 */
#include "installer/menu/point_sizes.h"

#include <algorithm>
#include <cstdint>

#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr auto IntegerSizes = [] {
    std::array<int, 72> sizes{};
    for (size_t index = 0; index < sizes.size(); ++index)
        sizes[index] = 10 * static_cast<int>(index + 1);
    return sizes;
}();

constexpr ptrdiff_t SHORTEST_RANGE = 3;

// Plain has an empty table, so no run is ever found in it.
std::span<const int> SizeTable(Notation notation) {
    switch (notation) {
    case Notation::Standard: return StandardSizes;
    case Notation::Integer: return IntegerSizes;
    default: return {};
    }
}

int Tenths(std::string_view number) {
    // The 0.1 keeps a product that falls just short of a whole tenth from being cut to the one
    // below. Finer digits are dropped: 12.56 gives 125.
    return static_cast<int>(std::min<double>(LeadingReal(number).value_or(0) * 10 + 0.1, INT16_MAX));
}

void ConvertSizeNotation(std::string& terms, Notation notation) { terms = FormatSizes(ParseSizes(terms), notation); }

void StoreSizes(SizeText& text, std::span<const int> sizes) {
    text.terms = FormatSizes(sizes, Notation::Standard);
    // With '-' preferred, 14 16 18 is written as 14:18, then plain, with ':' and plain again, as
    // it holds no run of whole points; the limit of three ends such a search.
    for (int tries = 0; tries < 3 && SizeNotation(text.terms) != text.notation; ++tries)
        CycleNotation(text.terms);
}

bool InsertSize(int size, std::vector<int>& sizes) {
    // The size goes in front of the first that is no smaller, which keeps an ascending list
    // ascending.
    const auto place = std::ranges::find_if(sizes, [size](int other) { return other >= size; });
    if (sizes.size() >= MOST_SIZES || (place != sizes.end() && *place == size))
        return false;
    sizes.insert(place, size);
    return true;
}

bool DeleteSize(int size, std::vector<int>& sizes) { return std::erase(sizes, size) > 0; }

}  // namespace

std::vector<int> ParseSizes(std::string_view terms) {
    std::vector<int> sizes;
    struct Term {
        std::string lower, upper;
        Notation range = Notation::Plain;
    } term;
    for (const char c : std::string(terms) + ' ') {
        const bool inRange = term.range != Notation::Plain;
        if (IsDigit(c) || c == '.') {
            (inRange ? term.upper : term.lower) += c;
        } else if (inRange) {
            const int lower = Tenths(term.lower), upper = Tenths(term.upper);
            // A range waits for its upper end, so "18: 24" is read as 18:24, and an unfinished
            // "18:" at the end of the text gives nothing.
            if (upper == 0)
                continue;
            // The ends need not be in the table: 17:21 gives 18 and 20.
            std::ranges::copy_if(SizeTable(term.range), std::back_inserter(sizes),
                                 [&](int size) { return size >= lower && size <= upper; });
            term = {};
        } else if (c == ':' || c == '-') {
            term.range = static_cast<Notation>(c);
        } else if (c == ' ') {
            if (const int size = Tenths(term.lower))
                sizes.push_back(size);
            term = {};
        }
    }
    return sizes;
}

std::string FormatSizes(std::span<const int> sizes, Notation notation) {
    const auto table = SizeTable(notation);
    std::string terms;
    for (auto size = sizes.begin(); size != sizes.end(); ++size) {
        terms += *size % 10 == 0 ? Format(" %d", *size / 10) : Format(" %3.1f", *size / 10.0);
        // A size outside the table matches nothing and stands alone. With ':' the sizes 10 11 12
        // 14 become 10:14, with '-' they become 10-12 14.
        const auto runEnd = std::mismatch(size, sizes.end(), std::ranges::find(table, *size), table.end()).first;
        if (runEnd - size >= SHORTEST_RANGE) {
            size = runEnd - 1;
            terms += Format("%c%d", notation, *size / 10);
        }
    }
    return terms;
}

Notation SizeNotation(std::string_view terms) {
    const size_t at = terms.find_first_of(":-");
    return at == std::string_view::npos ? Notation::Plain : static_cast<Notation>(terms[at]);
}

void CycleNotation(std::string& terms) {
    const Notation old = SizeNotation(terms);
    if (old == Notation::Integer)
        return ConvertSizeNotation(terms, Notation::Plain);
    if (old == Notation::Plain)
        ConvertSizeNotation(terms, Notation::Standard);
    // Still the old notation: either it was ':', or the plain sizes hold no ':' range, so '-' is
    // tried.
    if (SizeNotation(terms) == old)
        ConvertSizeNotation(terms, Notation::Integer);
}

void NextNotation(SizeText& text) {
    text.notation = text.notation == Notation::Plain      ? Notation::Standard
                    : text.notation == Notation::Standard ? Notation::Integer
                                                          : Notation::Plain;
    StoreSizes(text, ParseSizes(text.terms));
}

bool ChangeSize(int size, SizeText& text, SizeChange change) {
    std::vector<int> sizes = ParseSizes(text.terms);
    const bool changed = change == SizeChange::Insert ? InsertSize(size, sizes) : DeleteSize(size, sizes);
    if (changed)
        StoreSizes(text, sizes);
    return changed;
}

std::string StandardSizeStrip() {
    std::string strip;
    for (const int size : StandardSizes)
        strip += Format("%4d", size / 10);
    return strip + "   ";
}
