/*
 * Splits an outline file into description and font, joins the two again, or reads just the
 * description from disk.
 */
#include "installer/generator/outline_file.h"

#include <algorithm>

#include "platform/files.h"

namespace {

// The length is given because the string would otherwise end at its first NUL: 12 characters and
// 10 NULs make 22.
constexpr std::string_view SIGNATURE{"KV OUTLINE 1\0\0\0\0\0\0\0\0\0\0", 22};
constexpr int64_t LONGEST_DESCRIPTION = 129;

}  // namespace

std::optional<OutlineFile> ParseOutlineFile(ByteView file) {
    const std::string_view text = AsText(file);
    const size_t end = text.find('\0', SIGNATURE.size());
    if (!text.starts_with(SIGNATURE) || end == std::string_view::npos)
        return std::nullopt;
    return OutlineFile{text.substr(SIGNATURE.size(), end - SIGNATURE.size()), file.subspan(end + 1)};
}

Bytes OutlineFileBytes(const OutlineFile& outline) {
    std::string file(SIGNATURE);
    file.append(outline.description).append(1, '\0').append(AsText(outline.font));
    return {file.begin(), file.end()};
}

std::string ReadOutlineDescription(std::string_view name) {
    const File file(name, OpenMode::Read);
    // The clamp gives 0 rather than a negative size for a file shorter than its signature.
    Bytes head(std::clamp<int64_t>(file.Length() - std::ssize(SIGNATURE), 0, LONGEST_DESCRIPTION));
    if (!file || !file.ReadAt(SIGNATURE.size(), head))
        return "";
    // A description without a NUL in these bytes is cut off at their end.
    return {head.begin(), std::ranges::find(head, 0)};
}
