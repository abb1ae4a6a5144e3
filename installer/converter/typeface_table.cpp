/*
 * Maps two-letter font codes to typeface numbers. ReadTypefaceTable parses the catalogue found on
 * the path and falls back to the built-in rows when that yields nothing or the memory request is
 * refused, so its callers get a filled table either way. TypefaceNumber then searches whichever
 * table it is given.
 */
#include "installer/converter/typeface_table.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/memory.h"
#include "platform/search.h"
#include "platform/text.h"

namespace {

constexpr size_t CODE_COLUMN = 5, CODE_LENGTH = 2;

std::vector<TypefaceRow> BuiltInTable() {
    return {{"CO", 3},  {"HV", 4},  {"TR", 5},  {"LG", 6},  {"SC", 7},  {"PR", 8},  {"CA", 9},  {"OR", 10}, {"PS", 11},
            {"HC", 12}, {"FU", 14}, {"PA", 15}, {"SV", 16}, {"OP", 17}, {"GA", 18}, {"CB", 19}, {"CN", 20}, {"BW", 21},
            {"BB", 22}, {"CS", 23}, {"UR", 24}, {"HO", 25}, {"FC", 26}, {"KO", 27}, {"NK", 28}, {"CL", 29}, {"GL", 30},
            {"AG", 31}, {"BR", 32}, {"BL", 33}, {"HB", 34}, {"WI", 35}, {"HP", 36}, {"HX", 37}, {"PE", 38}, {"BA", 39},
            {"GC", 40}, {"TG", 41}, {"GO", 42}, {"ZC", 43}, {"CD", 44}, {"ZD", 45}, {"CP", 46}, {"BK", 47}, {"ST", 48},
            {"DR", 49}, {"SP", 50}, {"GS", 51}, {"UN", 52}, {"BO", 53}, {"RW", 54}, {"ME", 55}};
}

}  // namespace

std::vector<TypefaceRow> ParseTypefaceTable(std::string_view catalogue) {
    std::vector<TypefaceRow> rows;
    for (const std::string& line : Split(catalogue, '\n')) {
        // Lines that do not begin with a digit are passed over as not describing an outline.
        if (line.empty() || !IsDigit(line[0]))
            continue;
        const size_t colon = line.find(':');
        // One numbered line without a colon discards the whole catalogue, which sends
        // ReadTypefaceTable to the built-in rows.
        if (colon == std::string::npos)
            return {};
        // The min keeps substr from throwing on a line shorter than five characters; such a row
        // gets an empty code, which TypefaceNumber can never match.
        rows.push_back({line.substr(std::min(CODE_COLUMN, line.size()), CODE_LENGTH),
                        LeadingInteger(line.substr(colon + 1)).value_or(0)});
    }
    return rows;
}

std::vector<TypefaceRow> ReadTypefaceTable() {
    const auto catalogue = OpenOnPath("OTIX.DAT").ReadAll();
    auto rows = ParseTypefaceTable(DecodeText(catalogue.value_or(Bytes())));
    if (rows.empty())
        return BuiltInTable();
    // The rows exist by now; a refusal only means that they are dropped for the built-in ones,
    // with a beep.
    if (!MemoryGranted(rows.size() * sizeof(TypefaceRow))) {
        Print("\a");
        return BuiltInTable();
    }
    return rows;
}

int TypefaceNumber(const std::vector<TypefaceRow>& table, std::string_view code) {
    if (code.size() != CODE_LENGTH)
        return 0;
    const auto row = std::ranges::find_if(table, [&](const auto& row) { return EqualsIgnoringCase(row.code, code); });
    // With no row for it, "XY" gives 88 + 89 = 177.
    return row != table.end() ? row->number : AsBytes(code)[0] + AsBytes(code)[1];
}
