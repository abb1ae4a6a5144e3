/*
 * Finds OTIX.DAT on the PATH and matches its lines to outline files by number. Every lookup goes
 * through LinesFor, which scans the whole text for one file name, and EntryOfLine cuts the label
 * from the line chosen. The text is passed in, so one call of FindOutlineCatalogue serves any
 * number of lookups.
 */
#include "installer/menu/catalogue.h"

#include <algorithm>
#include <utility>

#include "platform/console.h"
#include "platform/names.h"
#include "platform/search.h"
#include "platform/text.h"

namespace {

constexpr size_t ID_DIGITS = 4, LABEL_COLUMN = 5, LABEL_LENGTH = 16;

// The number is read from the last four characters before the extension, so "AB1234.OLX" gives
// 1234. A shorter stem is used whole, and 0 stands for no number.
int OutlineId(std::string_view fileName) {
    const std::string_view stem = fileName.substr(0, fileName.rfind('.'));
    return LeadingInteger(stem.substr(stem.size() - std::min(stem.size(), ID_DIGITS))).value_or(0);
}

// Each without its HP typeface number, which only the converter wants.
std::vector<std::string> LinesFor(std::string_view catalogue, std::string_view fileName) {
    const int id = OutlineId(fileName);
    std::vector<std::string> lines;
    // A blank line would read as 0 and match an outline without a number, so it is passed over.
    for (const std::string& line : Split(catalogue, '\n'))
        if (!Trimmed(line).empty() && LeadingInteger(line.substr(0, ID_DIGITS)).value_or(0) == id)
            lines.push_back(line.substr(0, line.find_first_of(":\r")));
    return lines;
}

TypefaceEntry EntryOfLine(const std::string& fileName, std::string line) {
    // Padding or cutting to 21 characters leaves a label of exactly 16, so Code() and Style() can
    // index it however short the line was.
    line.resize(LABEL_COLUMN + LABEL_LENGTH, ' ');
    return {fileName, line.substr(LABEL_COLUMN), true};
}

bool CompareTypefaces(const TypefaceEntry& a, const TypefaceEntry& b) {
    constexpr std::string_view STYLES = "RIBX";
    // A style that is not in STYLES gives npos and sorts last within its code.
    return std::pair(a.Code(), STYLES.find(a.Style())) < std::pair(b.Code(), STYLES.find(b.Style()));
}

}  // namespace

std::optional<OutlineCatalogue> FindOutlineCatalogue() {
    const auto path = FindOnPath("OTIX.DAT");
    const auto text = path ? ReadTextFile(*path) : std::nullopt;
    if (!text)
        return std::nullopt;
    std::string directory = DirectoryPart(*path);
    // A root keeps its separator, because "C:" alone would mean the current directory of that
    // drive.
    if (directory.size() > 1 && !directory.ends_with(":\\"))
        directory.pop_back();
    return OutlineCatalogue{directory, *text};
}

TypefaceEntry TypefaceEntryFromCatalogue(std::string_view catalogue, const std::string& fileName) {
    const auto lines = LinesFor(catalogue, fileName);
    return lines.empty() ? TypefaceEntry{fileName} : EntryOfLine(fileName, lines.front());
}

std::vector<TypefaceEntry> ReadOutlineCatalogue(std::string_view catalogue, std::string_view directory, bool listing) {
    std::vector<TypefaceEntry> entries;
    for (const std::string& fileName : ListMatchingFiles(JoinPath(directory, "*.OLX"))) {
        const auto lines = LinesFor(catalogue, fileName);
        entries.push_back(lines.empty() ? TypefaceEntry{fileName} : EntryOfLine(fileName, lines.back()));
        if (listing && !lines.empty())
            Print("%s\n", lines.back());
        if (listing)
            Print("%12s %s\n", fileName, entries.back().label);
    }
    std::ranges::stable_sort(entries, CompareTypefaces);
    return entries;
}
