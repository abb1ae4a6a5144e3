#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/format.h"
#include "platform/host.h"
#include "platform/names.h"
#include "platform/program.h"
#include "platform/text.h"

namespace {

constexpr size_t BUFFER_BYTES = 64 << 10;
// Far beyond any font or picture; it stops an endless device from eating all memory.
constexpr size_t LARGEST_READ = 1 << 30;
constexpr mode_t NEW_FILE_ACCESS = 0666;
// Each is spent when the file that holds a work file's name goes while it is being judged.
constexpr int WORK_FILE_ATTEMPTS = 10;

bool Allowed() { return !CurrentHost().Refuses(Operation::File); }

std::optional<struct stat> StatusOf(const std::optional<std::string>& path) {
    struct stat status {};
    return path && stat(path->c_str(), &status) == 0 ? std::optional(status) : std::nullopt;
}

// With its closing '/'; empty for the current folder.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Replacing a link would cut it, so the file that it leads to is replaced.
std::string FollowLinks(std::string path) {
    char link[PATH_MAX];
    for (int depth = 0; depth < 40; ++depth) {
        const ssize_t length = readlink(path.c_str(), link, sizeof link);
        if (length <= 0)
            break;
        path = (link[0] == '/' ? "" : FolderOf(path)) + std::string(link, length);
    }
    return path;
}

std::string UniqueSuffix() {
    static int serial = 0;
    return Format("%d-%d", getpid(), ++serial);
}

std::string UnusedSibling(const std::string& path) {
    std::string sibling;
    do
        sibling = FolderOf(path) + ".kv" + UniqueSuffix();
    while (StatusOf(sibling));
    return sibling;
}

std::string DescriptorPath(int descriptor) { return Format("/proc/self/fd/%d", descriptor); }

// A temporary that bears a name is deleted by a signal that would end the program, before the program ends. The
// handler reads the names, so they lie in fixed places; one that finds no room is deleted only on the ordinary ways
// out.
struct PendingName {
    std::atomic<bool> used = false;
    char path[PATH_MAX] = {};
};
PendingName pendingNames[16];

// Those whose default is neither to end the program nor to be caught: they are ignored, stop it or go on.
constexpr int HARMLESS_SIGNALS[] = {SIGKILL, SIGSTOP, SIGCHLD, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG, SIGWINCH};

// With nothing pending it does what the default does, for a break guard may put it back late.
void DeletePendingAndEnd(int signal) {
    for (const PendingName& pending : pendingNames)
        if (pending.used)
            unlink(pending.path);
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    sigaction(signal, &ending, nullptr);
    // Delivered on return, as the handler blocks it.
    raise(signal);
}

// Every signal whose default ends the program, the real-time ones included. A signal that the program catches or
// ignores is left to it: it ends the program, if at all, through the owners. So is one that the C library keeps for
// itself, whose sigaction fails.
void GuardPendingNames(bool guarded) {
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        if (std::ranges::find(HARMLESS_SIGNALS, signal) != std::end(HARMLESS_SIGNALS))
            continue;
        struct sigaction current {
        }, changed{};
        if (sigaction(signal, nullptr, &current) != 0)
            continue;
        if (guarded && current.sa_handler == SIG_DFL) {
            changed.sa_handler = DeletePendingAndEnd;
            changed.sa_flags = SA_RESTART;
            sigfillset(&changed.sa_mask);
            sigaction(signal, &changed, nullptr);
        } else if (!guarded && current.sa_handler == DeletePendingAndEnd) {
            changed.sa_handler = SIG_DFL;
            sigaction(signal, &changed, nullptr);
        }
    }
}

// Before the name is made, so that there is no moment when it is unguarded. -1 when no slot is free.
int HoldPendingName(const std::string& path) {
    for (PendingName& pending : pendingNames) {
        if (pending.used || path.size() >= sizeof pending.path)
            continue;
        *std::ranges::copy(path, pending.path).out = '\0';
        pending.used = true;
        GuardPendingNames(true);
        return static_cast<int>(&pending - pendingNames);
    }
    return -1;
}

void ReleasePendingName(int& slot) {
    if (slot < 0)
        return;
    pendingNames[std::exchange(slot, -1)].used = false;
    if (std::ranges::none_of(pendingNames, [](const PendingName& pending) { return bool(pending.used); }))
        GuardPendingNames(false);
}

std::string_view HeadOf(std::optional<WorkFileMark> mark) { return mark && !mark->atEnd ? mark->text : ""; }

// Repeats a system call until all the bytes have moved.
template <class Step>
bool Transfer(size_t total, Step step) {
    if (!Allowed())
        return false;
    for (size_t done = 0; done < total;) {
        const ssize_t moved = step(done);
        if (moved > 0)
            done += moved;
        else if (moved == 0 || errno != EINTR)
            return false;
    }
    return true;
}

bool WriteOut(int descriptor, ByteView bytes) {
    return Transfer(bytes.size(), [&](size_t done) { return write(descriptor, &bytes[done], bytes.size() - done); });
}

}  // namespace

File::File(std::string_view name, OpenMode mode) : File(name, mode, std::nullopt) {}

File::File(std::string_view name, OpenMode mode, std::optional<WorkFileMark> mark)
    : state_{.mode = mode, .name = std::string(name)} {
    const auto path = HostPath(name);
    const auto status = StatusOf(path);
    if (!path || (status && S_ISDIR(status->st_mode)) || (mode == OpenMode::Read && !status) || !Allowed())
        return;
    switch (mode) {
    case OpenMode::Read: state_.descriptor = open(path->c_str(), O_RDONLY | O_CLOEXEC); break;
    case OpenMode::Replace: OpenReplacement(*path); break;
    case OpenMode::Scratch: OpenScratch(*path); break;
    case OpenMode::Work: OpenWork(*path, mark); break;
    case OpenMode::Append:
        state_.descriptor = open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, NEW_FILE_ACCESS);
        break;
    }
}

File::File(File&& other) noexcept : state_(std::exchange(other.state_, {})) {}

File& File::operator=(File&& other) noexcept {
    State taken = std::exchange(other.state_, {});
    Abandon();
    state_ = std::move(taken);
    return *this;
}

File::~File() { Abandon(); }

void File::OpenReplacement(const std::string& path) {
    const auto old = StatusOf(path);
    if (old && !S_ISREG(old->st_mode)) {
        state_.descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        return;
    }
    if (old && access(path.c_str(), W_OK) != 0)
        return;

    // A file that has no name yet vanishes even when the program is killed. Not every file system has them.
    state_.target = FollowLinks(path);
    if (StatusOf("/proc/self/fd"))
        state_.descriptor =
            open((FolderOf(state_.target) + '.').c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, NEW_FILE_ACCESS);
    if (!*this) {
        state_.temporary = UnusedSibling(state_.target);
        state_.pendingSlot = HoldPendingName(state_.temporary);
        state_.descriptor = open(state_.temporary.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, NEW_FILE_ACCESS);
    }
    if (*this && old) {
        // Both are a courtesy: only root may give a file away, and some file systems keep neither.
        std::ignore = fchown(state_.descriptor, old->st_uid, old->st_gid);
        fchmod(state_.descriptor, old->st_mode & 0777);
    }
}

void File::OpenScratch(const std::string& path) {
    constexpr int FLAGS = O_RDWR | O_CLOEXEC, OWN_ACCESS = 0600;
    state_.descriptor = open((FolderOf(path) + '.').c_str(), FLAGS | O_TMPFILE | O_EXCL, OWN_ACCESS);
    if (*this)
        return;
    // Without unnamed files, the name is given up at once.
    int slot = HoldPendingName(path);
    state_.descriptor = open(path.c_str(), FLAGS | O_CREAT | O_EXCL | O_NOFOLLOW, OWN_ACCESS);
    if (*this)
        unlink(path.c_str());
    ReleasePendingName(slot);
}

void File::OpenWork(const std::string& path, std::optional<WorkFileMark> mark) {
    for (int attempt = 0; attempt < WORK_FILE_ATTEMPTS; ++attempt)
        if (MakeWork(path, mark) || TakeOverWork(path, mark))
            return;
}

// False when another file holds the name.
bool File::MakeWork(const std::string& path, std::optional<WorkFileMark> mark) {
    const std::string_view head = HeadOf(mark);
    if (StatusOf("/proc/self/fd"))
        state_.descriptor = open((FolderOf(path) + '.').c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, NEW_FILE_ACCESS);
    if (*this) {
        // Locked and marked before it has a name, so that no other run can find it otherwise.
        bool named = false, nameFree = true;
        if (flock(state_.descriptor, LOCK_EX | LOCK_NB) == 0 && (head.empty() || WriteAt(0, AsBytes(head)))) {
            const std::string unnamed = DescriptorPath(state_.descriptor);
            named = linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
            nameFree = named || errno != EEXIST;
        }
        if (named)
            state_.temporary = path;
        else
            Abandon();
        return nameFree;
    }

    // Where a file cannot be made without a name, it takes the name first, and gives it up again on any failure.
    state_.descriptor = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_CREAT | O_EXCL, NEW_FILE_ACCESS);
    if (!*this)
        return errno != EEXIST;
    state_.temporary = path;
    const bool lost = flock(state_.descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // A run that locked it first found no mark in it and leaves it, unless that run takes over any file. Either way
    // the name is tried again.
    if (lost && !mark)
        state_.temporary.clear();
    if (lost || !(head.empty() || WriteAt(0, AsBytes(head)))) {
        Abandon();
        return !lost;
    }
    return true;
}

// False when the file vanished before it could be judged, so that its name is free again.
bool File::TakeOverWork(const std::string& path, std::optional<WorkFileMark> mark) {
    if (!Allowed())
        return true;
    state_.descriptor = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (!*this) {
        state_.nameTaken = errno != ENOENT;
        return state_.nameTaken;
    }
    struct stat status {};
    const bool held = flock(state_.descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    const bool known = fstat(state_.descriptor, &status) == 0;
    // Its last holder deleted it between our opening and our locking it.
    if (!held && known && status.st_nlink == 0) {
        Abandon();
        return false;
    }
    // The mark is read under the lock, so that no other work file can take the place meanwhile.
    if (!held && known && status.st_nlink == 1 && Bears(mark) &&
        ftruncate(state_.descriptor, std::ssize(HeadOf(mark))) == 0) {
        state_.temporary = path;
    } else {
        Abandon();
        state_.nameTaken = true;
    }
    return true;
}

bool File::Bears(std::optional<WorkFileMark> mark) const {
    if (!mark)
        return true;
    const int64_t length = Length();
    Bytes found(mark->text.size());
    return !found.empty() && length >= std::ssize(found) &&
           ReadAt(mark->atEnd ? length - std::ssize(found) : 0, found) && AsText(found) == mark->text;
}

std::optional<Bytes> File::ReadAll() {
    if (!*this || !Allowed() || std::cmp_greater(Length(), LARGEST_READ))
        return std::nullopt;
    lseek(state_.descriptor, 0, SEEK_SET);
    Bytes bytes(Length() + 1);
    for (size_t filled = 0; filled <= LARGEST_READ;) {
        if (filled == bytes.size())
            bytes.resize(filled + std::max(filled / 2, BUFFER_BYTES));
        const ssize_t got = read(state_.descriptor, &bytes[filled], bytes.size() - filled);
        if (got == 0) {
            bytes.resize(filled);
            return bytes;
        }
        if (got > 0)
            filled += got;
        else if (errno != EINTR)
            break;
    }
    return std::nullopt;
}

bool File::Write(ByteView bytes) {
    if (!*this || state_.failed)
        return false;
    if (state_.pending.size() + bytes.size() < BUFFER_BYTES)
        state_.pending.insert(state_.pending.end(), bytes.begin(), bytes.end());
    else
        state_.failed = !Flush() || !WriteOut(state_.descriptor, bytes);
    return !state_.failed;
}

bool File::WriteText(std::string_view text) {
    std::string translated;
    for (const char c : text) {
        if (c == '\n')
            translated += '\r';
        translated += c;
    }
    return Write(AsBytes(translated));
}

bool File::Flush() {
    if (!state_.failed && !state_.pending.empty())
        state_.failed = !WriteOut(state_.descriptor, state_.pending);
    state_.pending.clear();
    return *this && !state_.failed;
}

bool File::Commit() {
    if (state_.mode == OpenMode::Work)
        unlink(std::exchange(state_.temporary, {}).c_str());
    const bool done = Flush() && (state_.target.empty() ? CloseDescriptor() : ReplaceTarget());
    Abandon();
    return done;
}

bool File::ReplaceTarget() {
    // A new file is not synced: there is no old one to lose, and a batch file makes many.
    if (StatusOf(state_.target) && (!Allowed() || fsync(state_.descriptor) != 0))
        return false;
    if (state_.temporary.empty()) {
        const std::string sibling = UnusedSibling(state_.target);
        const std::string unnamed = DescriptorPath(state_.descriptor);
        state_.pendingSlot = HoldPendingName(sibling);
        if (linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, sibling.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            ReleasePendingName(state_.pendingSlot);
            return false;
        }
        state_.temporary = sibling;
    }
    if (!CloseDescriptor() || !Allowed() || rename(state_.temporary.c_str(), state_.target.c_str()) != 0)
        return false;
    state_.temporary.clear();
    ReleasePendingName(state_.pendingSlot);
    return true;
}

bool File::CloseDescriptor() { return close(std::exchange(state_.descriptor, -1)) == 0 && Allowed(); }

void File::Abandon() {
    // Deleted before it is closed, while a work file's lock still holds.
    if (!state_.temporary.empty())
        unlink(std::exchange(state_.temporary, {}).c_str());
    ReleasePendingName(state_.pendingSlot);
    if (*this)
        close(std::exchange(state_.descriptor, -1));
}

bool File::ReadAt(int64_t position, ByteSpan bytes) const {
    return Transfer(bytes.size(), [&](size_t done) {
        return pread(state_.descriptor, &bytes[done], bytes.size() - done, position + done);
    });
}

bool File::WriteAt(int64_t position, ByteView bytes) {
    const bool done = Flush() && Transfer(bytes.size(), [&](size_t at) {
                          return pwrite(state_.descriptor, &bytes[at], bytes.size() - at, position + at);
                      });
    state_.failed |= !done && state_.mode != OpenMode::Work && state_.mode != OpenMode::Scratch;
    return done;
}

bool File::Resize(int64_t length) { return Flush() && Allowed() && ftruncate(state_.descriptor, length) == 0; }

int64_t File::Length() const {
    struct stat status {};
    return fstat(state_.descriptor, &status) == 0 ? status.st_size + std::ssize(state_.pending) : 0;
}

File CreateWorkFile(std::string_view name, WorkFileMark mark) {
    const size_t dot = std::min(name.find('.', DirectoryPart(name).size()), name.size());
    File file(name, OpenMode::Work, mark);
    for (int number = 1; !file && file.state_.nameTaken && number < 100; ++number)
        file = File(Format("%s%d%s", name.substr(0, dot), number, name.substr(dot)), OpenMode::Work, mark);
    return file;
}

std::string TemporaryName(std::string_view prefix) {
    const std::string stem = JoinPath(DosName(Setting("TMP").value_or("")), prefix);
    std::string name;
    do
        name = stem + UniqueSuffix();
    while (FileExists(name));
    return name;
}

std::optional<Bytes> ReadFile(std::string_view name) { return File(name, OpenMode::Read).ReadAll(); }

bool WriteFile(std::string_view name, ByteView bytes) {
    File file(name, OpenMode::Replace);
    return file.Write(bytes) && file.Commit();
}

std::string DecodeText(ByteView bytes) {
    const std::string_view raw = AsText(bytes).substr(0, AsText(bytes).find('\x1A'));
    std::string text;
    for (size_t at = 0; at < raw.size(); ++at)
        if (!raw.substr(at).starts_with("\r\n"))
            text += raw[at];
    return text;
}

std::optional<std::string> ReadTextFile(std::string_view name) {
    const auto bytes = ReadFile(name);
    return bytes ? std::optional(DecodeText(*bytes)) : std::nullopt;
}

bool WriteTextFile(std::string_view name, std::string_view text) {
    File file(name, OpenMode::Replace);
    return file.WriteText(text) && file.Commit();
}

bool FileExists(std::string_view name) {
    const auto status = StatusOf(HostPath(name));
    return status && !S_ISDIR(status->st_mode);
}

bool SameFile(std::string_view a, std::string_view b) {
    const auto first = StatusOf(HostPath(a)), second = StatusOf(HostPath(b));
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

bool SamePlace(std::string_view a, std::string_view b) {
    if (SameFile(a, b))
        return true;
    const auto first = HostPath(a), second = HostPath(b);
    if (!first || !second)
        return false;
    const auto firstFolder = StatusOf(FolderOf(*first) + '.'), secondFolder = StatusOf(FolderOf(*second) + '.');
    return firstFolder && secondFolder && firstFolder->st_dev == secondFolder->st_dev &&
           firstFolder->st_ino == secondFolder->st_ino &&
           EqualsIgnoringCase(first->substr(FolderOf(*first).size()), second->substr(FolderOf(*second).size()));
}

bool FileReadable(std::string_view name) {
    const auto path = HostPath(name);
    const auto status = StatusOf(path);
    return status && !S_ISDIR(status->st_mode) && access(path->c_str(), R_OK) == 0;
}

bool RemoveFile(std::string_view name) {
    const auto path = HostPath(name);
    const auto status = StatusOf(path);
    return status && S_ISREG(status->st_mode) && unlink(path->c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
    const auto source = HostPath(from), target = HostPath(to);
    const auto status = StatusOf(source);
    return status && S_ISREG(status->st_mode) && target && !StatusOf(target) && Allowed() &&
           rename(source->c_str(), target->c_str()) == 0;
}

std::optional<std::chrono::year_month_day> FileDate(std::string_view name) {
    const auto status = StatusOf(HostPath(name));
    std::tm local{};
    if (!status || !localtime_r(&status->st_mtime, &local))
        return std::nullopt;
    return std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
}

int32_t FreeBytesFor(std::string_view name) {
    const auto path = HostPath(name);
    if (!path)
        return 0;
    if (const auto status = StatusOf(path); status && !S_ISREG(status->st_mode) && !S_ISDIR(status->st_mode))
        return INT32_MAX;  // a device or a pipe never fills
    struct statvfs disk {};
    if (statvfs((FolderOf(*path) + '.').c_str(), &disk) != 0)
        return 0;
    const uint64_t free = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
    return static_cast<int32_t>(std::min<uint64_t>(free, CurrentHost().LargestFreeSpace()));
}

int32_t DiskFreeBytes(int drive) {
    if (drive < 0 || drive > 26)
        return 0;
    return FreeBytesFor(SetPathDrive("", drive == 0 ? CurrentDrive() : static_cast<char>('a' + drive - 1)));
}
