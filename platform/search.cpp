/*
 * Matches wildcards, lists the regular files of a folder and looks for a name along the PATH.
 * Folders are handled in DOS form and go through HostPath before the host is asked about them.
 * SearchPath builds a list separated by ';', PathElementFile takes one folder from it, and
 * FindOnPath goes through them in order for OpenOnPath.
 */
#include "platform/search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/names.h"
#include "platform/program.h"
#include "platform/text.h"

namespace {

// Remembers just the latest '*' and where its run begins. On a mismatch the run grows by one
// character and matching resumes after the star; an earlier star never needs another try. For
// "aab" and "*ab", the 'b' fails against the second 'a', the star takes the first 'a', and the
// rest matches.
bool MatchesWhole(std::string_view name, std::string_view pattern) {
    size_t at = 0, next = 0, star = std::string_view::npos, starAt = 0;
    while (at < name.size()) {
        // This test comes first, as a host name may itself hold a '*', which must not use up the
        // star as a plain character.
        if (next < pattern.size() && pattern[next] == '*') {
            star = next++;
            starAt = at;
        } else if (next < pattern.size() && (pattern[next] == '?' || ToLower(pattern[next]) == ToLower(name[at]))) {
            ++next;
            ++at;
        } else if (star != std::string_view::npos) {
            next = star + 1;
            at = ++starAt;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may be left: "a" matches "a**" but not "a?".
    return pattern.find_first_not_of('*', next) == std::string_view::npos;
}

// A path without '/' comes back whole.
std::string ParentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink ends its text with no zero, so the length has to be passed on.
    return length > 0 ? ParentOf(std::string(path, length)) : ".";
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // "README.*" is tried again as "README", which finds the file without an extension.
    return MatchesWhole(name, pattern) ||
           (pattern.ends_with(".*") && MatchesWhole(name, pattern.substr(0, pattern.size() - 2)));
}

std::optional<std::vector<std::string>> ListDirectory(std::string_view pattern) {
    const auto folder = HostPath(DirectoryPart(pattern));
    DIR* listing = folder ? opendir(folder->c_str()) : nullptr;
    if (!listing)
        return std::nullopt;

    const std::string wanted = FileNamePart(pattern);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        struct stat status {};
        // The name is tested first to save a status call for each file that is not wanted. That
        // call follows links, so a link to a regular file is listed and a broken one is left out.
        if (entry->d_name[0] != '.' && MatchesWildcard(entry->d_name, wanted) &&
            fstatat(dirfd(listing), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
            names.emplace_back(entry->d_name);
    }
    closedir(listing);
    // The exact spelling settles ties such as "A.TXT" and "a.txt", so the order does not depend on
    // how the host lists the folder.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::pair(UppercaseString(a), a) < std::pair(UppercaseString(b), b);
    });
    return names;
}

std::vector<std::string> ListMatchingFiles(std::string_view pattern) {
    return ListDirectory(pattern).value_or(std::vector<std::string>());
}

bool DirectoryExists(std::string_view directory) {
    const auto path = HostPath(directory);
    struct stat status {};
    return path && stat(path->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string SearchPath() {
    std::string path;
    // The host separates folders by ':', which DOS names need for the drive. Empty entries are
    // dropped.
    for (const std::string& folder : Split(Setting("PATH").value_or(""), ':'))
        if (!folder.empty())
            path += DosName(folder) + ';';
    const std::string programs = ProgramFolder();
    return path + DosName(programs) + ';' + DosName(ParentOf(programs) + "/share/kestrevon");
}

std::optional<std::string> PathElementFile(std::string_view name, int index, std::string_view path) {
    const std::vector<std::string> folders = Split(path, ';');
    if (index >= std::ssize(folders))
        return std::nullopt;
    return JoinPath(folders[index], name);
}

std::optional<std::string> FindOnPath(std::string_view name) {
    if (FileReadable(name))
        return std::string(name);
    // Built once here, since the default argument of PathElementFile would build it anew for each
    // index.
    const std::string path = SearchPath();
    std::vector<std::string> candidates;
    for (int index = 0; const auto candidate = PathElementFile(name, index, path); ++index)
        candidates.push_back(*candidate);

    // Listing the host's program folders takes milliseconds, so the two likely spellings are tried everywhere first.
    for (const std::string& candidate : candidates) {
        const std::string lowerCase = DirectoryPart(candidate) + LowercaseString(FileNamePart(candidate));
        // The spelling tests are a quick filter, and FileReadable decides. A likely spelling in a
        // later folder therefore wins over an unusual one in an earlier folder.
        if ((ExistsAsSpelled(candidate) || ExistsAsSpelled(lowerCase)) && FileReadable(candidate))
            return candidate;
    }
    // The slow round, in PATH order, finds names in mixed case.
    const auto found = std::ranges::find_if(candidates, FileReadable);
    return found != candidates.end() ? std::optional(*found) : std::nullopt;
}

File OpenOnPath(std::string_view name) {
    const auto found = FindOnPath(name);
    return found ? File(*found, OpenMode::Read) : File();
}
