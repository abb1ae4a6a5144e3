// The font path, and the orders in which the editor looks for its files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

// A DOS folder; empty is none. Start-up empties it.
const std::string& FontPath();
void StoreFontPath(std::string_view folder);

enum FileSearchKind {
    SEARCH_CONFIG = 5,  // the name itself, the font path, the PATH
    SEARCH_FONT = 6,    // the name itself, the font path
    SEARCH_HELP = 7,    // the name itself, the PATH
    SEARCH_PLAIN = 8,   // the name itself
};

enum FileAccess { FILE_READ = 100, FILE_WRITE = 101 };

// Whether there is a font path, and this kind of search looks there.
bool SearchesFontPath(FileSearchKind kind);

// The first that opens; its Name() says which. Writing never replaces a file other than the one named.
File OpenWithSearch(std::string_view name, FileSearchKind kind, FileAccess access = FILE_READ);
// For reading, whether the search finds the file; for writing, whether the name is still free.
bool FileNameAcceptable(std::string_view name, FileAccess access, FileSearchKind kind);

// Markup for a name in a message: the whole of a short one, else its file-name part.
std::string NameForMessage(std::string_view name);
