// The outline catalogue OTIX.DAT, which gives each outline file its typeface code, style and name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TypefaceEntry {
    std::string fileName;
    std::string label = "XX X            ";  // code, style and name, in 16 characters
    bool catalogued = false;

    std::string Code() const { return label.substr(0, 2); }
    char Style() const { return label[3]; }
};

struct OutlineCatalogue {
    std::string directory;  // where it was found; empty for the current one
    std::string text;
};

// None when there is no catalogue on the PATH.
std::optional<OutlineCatalogue> FindOutlineCatalogue();

// Of several lines for the outline, the first holds.
TypefaceEntry TypefaceEntryFromCatalogue(std::string_view catalogue, const std::string& fileName);
// An entry for each outline file of a directory, by code and style. Of several lines for an outline, the last holds.
// With `listing` the lines and the entries are printed.
std::vector<TypefaceEntry> ReadOutlineCatalogue(std::string_view catalogue, std::string_view directory, bool listing);
