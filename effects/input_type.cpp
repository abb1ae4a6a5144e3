#include "effects/input_type.h"

#include "platform/files.h"
#include "platform/text.h"

namespace {

// From the last dot of the file-name part on; empty when it has none.
std::string_view FindExtension(std::string_view path) {
    const size_t at = path.find_last_of(".\\:");
    return at != std::string_view::npos && path[at] == '.' ? path.substr(at) : "";
}

}  // namespace

InputType InputTypeFromExtension(std::string& path) {
    if (FindExtension(path).empty())
        path += ".fon";
    const std::string extension = LowercaseString(FindExtension(path));
    // On a host that tells cases apart, the name in small letters could be another file's.
    if (!FileExists(path))
        path.replace(path.size() - extension.size(), extension.size(), extension);
    if (extension == ".fon" || extension == ".fos")
        return InputType::HouseFont;
    if (extension == ".tif" || extension == ".edf" || extension == ".con")
        return InputType::Picture;
    return InputType::SoftFont;
}
