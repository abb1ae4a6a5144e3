/*
 * Opens a file under its own name first and then, depending on the kind of search, in the font
 * path and along the PATH. The checks for acceptable names use the same list of alternatives, so a
 * name accepted for reading is one the search can reach.
 */
#include "framework/system/file_search.h"

#include <vector>

#include "framework/dialogs/markup.h"
#include "platform/names.h"
#include "platform/search.h"

namespace {

constexpr size_t LONGEST_WHOLE_NAME = 30;

std::string fontPath;

// The other names under which a file is looked for, in order.
std::vector<std::string> Alternatives(std::string_view name, FileSearchKind kind) {
    // Any folder in the name is dropped, so the alternatives hold only the bare file name in other
    // folders.
    const std::string filePart = FileNamePart(name);
    std::vector<std::string> names;
    if (SearchesFontPath(kind))
        names.push_back(JoinPath(fontPath, filePart));
    if (kind == SEARCH_CONFIG || kind == SEARCH_HELP) {
        const std::string path = SearchPath();
        for (int index = 0; auto onPath = PathElementFile(filePart, index, path); ++index)
            names.push_back(std::move(*onPath));
    }
    return names;
}

}  // namespace

const std::string& FontPath() { return fontPath; }

void StoreFontPath(std::string_view folder) { fontPath = folder; }

bool SearchesFontPath(FileSearchKind kind) {
    return !fontPath.empty() && (kind == SEARCH_CONFIG || kind == SEARCH_FONT);
}

File OpenWithSearch(std::string_view name, FileSearchKind kind, FileAccess access) {
    const OpenMode mode = access == FILE_READ ? OpenMode::Read : OpenMode::Replace;
    if (File file{name, mode})
        return file;
    for (const std::string& other : Alternatives(name, kind))
        if (access == FILE_READ || !FileExists(other))
            if (File file{other, mode})
                return file;
    return {};
}

bool FileNameAcceptable(std::string_view name, FileAccess access, FileSearchKind kind) {
    if (access == FILE_WRITE)
        return !FileExists(name);
    // The alternatives are built only when the name itself cannot be read.
    return FileReadable(name) || std::ranges::any_of(Alternatives(name, kind), FileReadable);
}

std::string NameForMessage(std::string_view name) { return EscapeMarkup(FileNamePart(name, LONGEST_WHOLE_NAME)); }
