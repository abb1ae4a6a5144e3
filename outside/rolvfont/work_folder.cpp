#include "outside/rolvfont/work_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "outside/rolvfont/request.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// "rolvtmp." and six characters: the names that mkdtemp makes.
constexpr std::string_view FOLDER_STEM = "rolvtmp.";
constexpr size_t FOLDER_NAME_LENGTH = FOLDER_STEM.size() + 6;
// Held by the run and, being inherited, by every program that it runs, for as long as any of them lives.
constexpr const char* LOCK = "rolvtmp.lck";
constexpr std::string_view LOCK_MARK = "ROLVFONT work folder\r\n";

int OpenFolder(int at, const std::string& name) {
    return openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The lock is removed last, so that a folder without one is empty or not ours.
void RemoveContents(int folder) {
    const int listed = dup(folder);
    DIR* listing = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!listing) {
        close(listed);
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        struct stat status {};
        if (std::strcmp(entry->d_name, LOCK) != 0 &&
            fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(status.st_mode))
            unlinkat(folder, entry->d_name, 0);
    }
    closedir(listing);
    unlinkat(folder, LOCK, 0);
}

bool IsMarkedLock(int lock) {
    char head[LOCK_MARK.size()];
    return pread(lock, head, sizeof head, 0) == std::ssize(LOCK_MARK) &&
           std::string_view(head, sizeof head) == LOCK_MARK;
}

// A folder of ours whose run has ended, or an empty one by our name.
void ClearLeftover(const std::string& name) {
    const int folder = OpenFolder(AT_FDCWD, name);
    if (folder < 0)
        return;
    const int lock = openat(folder, LOCK, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (lock >= 0 && IsMarkedLock(lock) && flock(lock, LOCK_EX | LOCK_NB) == 0)
        RemoveContents(folder);
    if (lock >= 0)
        close(lock);
    close(folder);
    rmdir(name.c_str());
}

void ClearLeftovers() {
    DIR* listing = opendir(".");
    if (!listing)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() == FOLDER_NAME_LENGTH && name.starts_with(FOLDER_STEM))
            names.emplace_back(name);
    }
    closedir(listing);
    for (const std::string& name : names)
        ClearLeftover(name);
}

std::string Cause(int error) {
    const std::string shortage = DiskShortage();
    if (!shortage.empty())
        return shortage;
    return error == EACCES || error == EROFS || error == EPERM ? "the current folder cannot be written"
                                                               : LowercaseString(std::strerror(error));
}

}  // namespace

WorkFolder::WorkFolder() {
    ClearLeftovers();
    // Another run that clears leftovers may take the folder while it is still empty; then the next name is tried.
    for (int attempt = 0; attempt < 10 && lock_ < 0; ++attempt) {
        Remove();
        std::string name = std::string(FOLDER_STEM) + "XXXXXX";
        if (!mkdtemp(name.data()))
            break;
        name_ = name;
        folder_ = OpenFolder(AT_FDCWD, name_);
        lock_ = folder_ < 0 ? -1 : openat(folder_, LOCK, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    }
    if (lock_ < 0 || flock(lock_, LOCK_EX) != 0 ||
        write(lock_, LOCK_MARK.data(), LOCK_MARK.size()) != std::ssize(LOCK_MARK)) {
        // Found before the folder goes, which frees the place that it took.
        const std::string cause = Cause(errno);
        Remove();
        RefuseRequest(Format("Unable to make a work folder: %s", cause));
    }
}

WorkFolder::~WorkFolder() { Remove(); }

void WorkFolder::Remove() {
    if (folder_ >= 0) {
        RemoveContents(folder_);
        close(std::exchange(folder_, -1));
    }
    if (lock_ >= 0)
        close(std::exchange(lock_, -1));
    if (!name_.empty())
        rmdir(std::exchange(name_, {}).c_str());
}

ScopeGuard WorkFolder::Enter() const {
    const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous < 0 || fchdir(folder_) != 0) {
        close(previous);
        RefuseRequest("Unable to enter the work folder");
    }
    return ScopeGuard([previous] {
        std::ignore = fchdir(previous);
        close(previous);
    });
}

std::string DiskShortage() {
    struct statvfs disk {};
    if (statvfs(".", &disk) != 0)
        return "";
    if (disk.f_files > 0 && disk.f_favail == 0)
        return "the disk of the current folder can hold no more files";
    return disk.f_bavail == 0 ? "the disk of the current folder is full" : "";
}
