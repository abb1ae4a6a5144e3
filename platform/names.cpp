/*
 * Translates DOS names, with drive letters and backslashes, into host paths, and takes such names
 * apart. The current drive is the host's whole tree, and other drives are folders named by
 * KV_DRIVE_ settings. HostPath first tries the name as spelled, through SpelledPath, and if
 * nothing is there looks up one component after another without regard to case.
 */
#include "platform/names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/host.h"
#include "platform/program.h"
#include "platform/text.h"

namespace {

bool HasDrive(std::string_view name) { return name.size() >= 2 && IsLetter(name[0]) && name[1] == ':'; }

// In a bare name nothing is found, and npos + 1 wraps to 0; C:\DIR\A.TXT gives 7.
size_t FileNameStart(std::string_view name) { return name.find_last_of(":\\") + 1; }

bool EntryExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

bool IsProgram(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A host folder with its closing '/'.
std::optional<std::string> DriveRoot(char letter) {
    if (letter == CurrentDrive())
        return "/";
    const auto folder = IsLower(letter) ? Setting(std::string("KV_DRIVE_") + ToUpper(letter)) : std::nullopt;
    // The added /. can be found only in a folder, so a setting that names a file gives no drive.
    if (!folder || !EntryExists(*folder + "/."))
        return std::nullopt;
    return *folder + '/';
}

// As under DOS, a name that ends in a dot has no extension: "plain." is the file plain. Folders "." and ".." stay.
std::string WithoutClosingDots(std::string_view path) {
    std::string result;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        const size_t last = component.find_last_not_of('.');
        // a./b.. becomes a/b, while a component that is empty or nothing but dots stays.
        result += last == std::string_view::npos ? component : component.substr(0, last + 1);
        if (end < path.size())
            result += '/';
        start = end + 1;
    }
    return result;
}

// The host path of a name, letter for letter.
std::optional<std::string> SpelledPath(std::string_view name) {
    const char drive = PathDrive(name);
    const auto root = DriveRoot(drive);
    // System calls would stop at a zero byte and reach another file than the name says.
    if (!root || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string path(name.substr(HasDrive(name) ? 2 : 0));
    std::replace(path.begin(), path.end(), '\\', '/');
    path = WithoutClosingDots(path);
    // On the current drive a name without a leading slash stays relative to the working directory.
    // On another, everything hangs from the root: with KV_DRIVE_D set to /srv, D:X\Y becomes
    // /srv/X/Y.
    if (drive != CurrentDrive())
        path = *root + path;
    if (path.empty())
        path = ".";
    return CurrentHost().Reaches(path) ? std::optional(path) : std::nullopt;
}

// The spelling under which a folder holds an entry. Of several, the first in byte order, so that it never varies.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& name) {
    if (EntryExists(folder + name))
        return name;
    std::optional<std::string> found;
    if (DIR* listing = opendir(folder.empty() ? "." : folder.c_str())) {
        while (const dirent* entry = readdir(listing))
            if (EqualsIgnoringCase(entry->d_name, name) && (!found || entry->d_name < *found))
                found = entry->d_name;
        closedir(listing);
    }
    return found;
}

std::string FindFile(const std::string& folder, const std::string& name) {
    if (const auto found = FindEntry(folder, name))
        return *found;
    // TOOL.EXE also finds an executable file called tool, but only when no spelling of tool.exe is
    // there.
    if (UppercaseString(name).ends_with(".EXE")) {
        const auto program = FindEntry(folder, name.substr(0, name.size() - 4));
        if (program && IsProgram(folder + *program))
            return *program;
    }
    // An unknown name comes back as given, so that a new file gets the spelling asked for.
    return name;
}

}  // namespace

std::string DosName(std::string_view given) {
    std::string name = given.starts_with('/') ? "C:" : "";
    name += given;
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

std::optional<std::string> HostPath(std::string_view name) {
    if (EqualsIgnoringCase(name, "NUL"))
        return "/dev/null";
    auto spelled = SpelledPath(name);
    if (!spelled || EntryExists(*spelled))
        return spelled;

    const size_t fileStart = spelled->rfind('/') + 1;
    std::string path = spelled->starts_with('/') ? "/" : "";
    // Each folder is looked up in the path found so far, and kept as given if it is not there.
    // With src/main.c on disk, SRC\Main.C leads to src/ and then to src/main.c.
    for (const std::string& folder : Split(spelled->substr(0, fileStart), '/'))
        if (!folder.empty())
            path += FindEntry(path, folder).value_or(folder) + '/';
    return fileStart < spelled->size() ? path + FindFile(path, spelled->substr(fileStart)) : path;
}

bool ExistsAsSpelled(std::string_view name) {
    const auto path = SpelledPath(name);
    return path && EntryExists(*path);
}

bool DriveExists(char letter) { return DriveRoot(letter).has_value(); }

char PathDrive(std::string_view name) { return HasDrive(name) ? ToLower(name[0]) : CurrentDrive(); }

std::string SetPathDrive(std::string_view name, char letter) {
    return std::string{letter, ':'} += name.substr(HasDrive(name) ? 2 : 0);
}

std::optional<std::string> GetCurrentDirectory(char letter) {
    // No working directory is kept for other drives, so they report their root.
    if (letter != CurrentDrive())
        return DriveExists(letter) ? std::optional<std::string>("\\") : std::nullopt;
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder))
        return std::nullopt;
    // Cuts off the C: that DosName puts before an absolute path: /home/x gives \home\x.
    return DosName(folder).substr(2);
}

std::string FileNamePart(std::string_view name, size_t wholeUpTo) {
    return std::string(name.size() <= wholeUpTo ? name : name.substr(FileNameStart(name)));
}

std::string DirectoryPart(std::string_view name) { return std::string(name.substr(0, FileNameStart(name))); }

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // Nothing is added after a colon: C:A.TXT is relative to the drive's current folder, C:\A.TXT
    // lies in its root.
    if (!path.empty() && path.back() != '\\' && path.back() != ':')
        path += '\\';
    return path += name;
}

std::string GetExtension(std::string_view name) {
    // The first dot of the file name counts: A.B.C gives B.C.
    const size_t dot = name.find('.', FileNameStart(name));
    return dot == std::string_view::npos ? "" : std::string(name.substr(dot + 1));
}

std::string AddDefaultExtension(std::string_view name, std::string_view extension) {
    std::string result(name);
    // A closing dot counts as an extension: PLAIN. stays as it is, while PLAIN with TXT becomes
    // PLAIN.TXT.
    if (name.find('.', FileNameStart(name)) != std::string_view::npos)
        return result;
    if (!extension.starts_with('.'))
        result += '.';
    return result += extension;
}

bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?", FileNameStart(name)) != std::string_view::npos;
}
