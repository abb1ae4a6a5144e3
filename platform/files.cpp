#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/ending_signals.h"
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
// A work file's name and those with the numbers 1 to 99 added.
constexpr int WORK_FILE_NAMES = 100;
// Each is spent when a run that clears leftovers takes a hidden file in the moment between its making and its lock.
constexpr int HIDDEN_ATTEMPTS = 10;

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

// A file that has no name vanishes even when the program is killed. Not every file system has them, and
// KV_UNNAMED_FILES=0 does without them, as on such a file system.
int OpenUnnamed(const std::string& path, int flags, mode_t access) {
    if (NumericSetting("KV_UNNAMED_FILES", 1) == 0 || !StatusOf("/proc/self/fd"))
        return -1;
    return open((FolderOf(path) + '.').c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC | flags, access);
}

// A hidden temporary that a run killed outright left: its program has ended and nobody holds it. The lock is what
// spares one of a program that the process table does not show, on another machine or in another container.
void RemoveLeftTemporaries(const std::string& folder) {
    DIR* listing = opendir((folder + '.').c_str());
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing)) {
        int owner = 0, serial = 0, length = 0;
        if (std::sscanf(entry->d_name, ".kv%d-%d%n", &owner, &serial, &length) != 2 || entry->d_name[length] ||
            owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = folder + entry->d_name;
        const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &status) == 0 &&
            S_ISREG(status.st_mode))
            unlink(path.c_str());
        if (descriptor >= 0)
            close(descriptor);
    }
    closedir(listing);
}

// The same once for each folder in a run, where the run makes its files without a name: a kill between giving one a
// hidden name and its own leaves that name too.
void RemoveLeftTemporariesOnce(const std::string& folder) {
    // A folder is known by its number and, where the file system keeps it, its birth: a new folder may reuse the
    // number of one that was removed.
    struct Folder {
        uint32_t deviceMajor, deviceMinor;
        uint64_t inode;
        int64_t bornSeconds;
        uint32_t bornNanoseconds;
        bool operator==(const Folder&) const = default;
    };
    static std::vector<Folder> cleared;
    struct statx status {};
    if (statx(AT_FDCWD, (folder + '.').c_str(), 0, STATX_INO | STATX_BTIME, &status) != 0)
        return;
    const Folder known{status.stx_dev_major, status.stx_dev_minor, status.stx_ino, status.stx_btime.tv_sec,
                       status.stx_btime.tv_nsec};
    if (std::ranges::find(cleared, known) != cleared.end())
        return;
    RemoveLeftTemporaries(folder);
    cleared.push_back(known);
}

// Stands in for a file without a name: a hidden sibling, locked, whose name the signal guard holds. -1 when it cannot
// be made. Those that killed runs left in the folder go first, since nothing else would ever remove them.
int OpenHidden(const std::string& path, mode_t access, std::string& hidden, int& slot) {
    RemoveLeftTemporaries(FolderOf(path));
    for (int attempt = 0; attempt < HIDDEN_ATTEMPTS; ++attempt) {
        hidden = UnusedSibling(path);
        slot = HoldPendingName(hidden);
        const int descriptor = open(hidden.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, access);
        if (descriptor < 0)
            break;
        // Another run that clears leftovers may find the file before it is locked, when it cannot tell that this run
        // lives. It removes only what it has locked, and before it lets go, so a file that this run locks and that
        // still has its name is safe from then on; otherwise a new name is tried.
        struct stat status {};
        const bool held = flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!held && fstat(descriptor, &status) == 0 && status.st_nlink > 0)
            return descriptor;
        unlink(hidden.c_str());
        close(descriptor);
        ReleasePendingName(slot);
    }
    ReleasePendingName(slot);
    hidden.clear();
    return -1;
}

// Gives a hidden file the name unless another file holds it, when errno is EEXIST. A file system that cannot move a
// file without replacing another gives it a second name instead.
bool NameHidden(const std::string& hidden, const std::string& path) {
    if (renameat2(AT_FDCWD, hidden.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    return errno == EINVAL && link(hidden.c_str(), path.c_str()) == 0;
}

std::string NumberedName(std::string_view name, int number) {
    if (number == 0)
        return std::string(name);
    const size_t dot = std::min(name.find('.', DirectoryPart(name).size()), name.size());
    return Format("%s%d%s", name.substr(0, dot), number, name.substr(dot));
}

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

    state_.target = FollowLinks(path);
    RemoveLeftTemporariesOnce(FolderOf(state_.target));
    state_.descriptor = OpenUnnamed(state_.target, 0, NEW_FILE_ACCESS);
    if (!*this)
        state_.descriptor = OpenHidden(state_.target, NEW_FILE_ACCESS, state_.temporary, state_.pendingSlot);
    if (*this && old) {
        // Both are a courtesy: only root may give a file away, and some file systems keep neither.
        std::ignore = fchown(state_.descriptor, old->st_uid, old->st_gid);
        fchmod(state_.descriptor, old->st_mode & 0777);
    }
}

void File::OpenScratch(const std::string& path) {
    constexpr mode_t OWN_ACCESS = 0600;
    RemoveLeftTemporariesOnce(FolderOf(path));
    state_.descriptor = OpenUnnamed(path, O_EXCL, OWN_ACCESS);
    if (*this)
        return;
    // Without unnamed files, a hidden one gives up its name at once.
    std::string hidden;
    int slot = -1;
    state_.descriptor = OpenHidden(path, OWN_ACCESS, hidden, slot);
    if (*this)
        unlink(hidden.c_str());
    ReleasePendingName(slot);
}

void File::OpenWork(const std::string& path, std::optional<WorkFileMark> mark) {
    // A killed run may have left the hidden name of a work file beside the name itself.
    RemoveLeftTemporaries(FolderOf(path));
    for (int attempt = 0; attempt < WORK_FILE_ATTEMPTS; ++attempt)
        if (MakeWork(path, mark) || TakeOverWork(path, mark))
            return;
}

// False when another file holds the name.
bool File::MakeWork(const std::string& path, std::optional<WorkFileMark> mark) {
    // Locked and marked before it has the name, so that no other run can find it otherwise: it has no name at all, or
    // a hidden one that it gives up as it takes the name.
    state_.descriptor = OpenUnnamed(path, 0, NEW_FILE_ACCESS);
    for (bool unnamed = bool(*this);; unnamed = false) {
        std::string hidden;
        int slot = -1;
        if (!unnamed)
            state_.descriptor = OpenHidden(path, NEW_FILE_ACCESS, hidden, slot);
        if (!*this)
            return true;
        const bool ready = flock(state_.descriptor, LOCK_EX | LOCK_NB) == 0 &&
                           (!mark || mark->text.empty() || WriteAt(0, AsBytes(mark->text))) && Allowed();
        const bool named = ready && (unnamed ? linkat(AT_FDCWD, DescriptorPath(state_.descriptor).c_str(), AT_FDCWD,
                                                      path.c_str(), AT_SYMLINK_FOLLOW) == 0
                                             : NameHidden(hidden, path));
        const bool taken = ready && !named && errno == EEXIST;
        if (!hidden.empty())
            unlink(hidden.c_str());
        ReleasePendingName(slot);
        if (named) {
            state_.temporary = path;
            if (mark && mark->atEnd)
                state_.endMark = mark->text;
            return true;
        }
        Abandon();
        if (!ready || taken)
            return !taken;
        // A file system that makes unnamed files may still refuse to link them, and one may give a file no second name
        // and move none without replacing another.
        if (!unnamed)
            return MakeNamedWork(path, mark);
    }
}

// The last way, with a moment when the file has the name and no mark yet. It gives the name up again on any failure.
bool File::MakeNamedWork(const std::string& path, std::optional<WorkFileMark> mark) {
    state_.descriptor = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_CREAT | O_EXCL, NEW_FILE_ACCESS);
    if (!*this)
        return errno != EEXIST;
    state_.temporary = path;
    const bool lost = flock(state_.descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // A run that locked it first found no mark in it and leaves it, unless that run takes over any file. Either way
    // the name is tried again.
    if (lost && !mark)
        state_.temporary.clear();
    if (lost || !(!mark || mark->text.empty() || WriteAt(0, AsBytes(mark->text)))) {
        Abandon();
        return !lost;
    }
    if (mark && mark->atEnd)
        state_.endMark = mark->text;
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
    // The mark is read under the lock, so that no other work file can take the place meanwhile. What follows it is
    // cut off, and one at the end is first written at the head, so that the file bears it throughout.
    const bool atEnd = mark && mark->atEnd;
    if (!held && known && status.st_nlink == 1 && Bears(mark) && (!atEnd || WriteAt(0, AsBytes(mark->text))) &&
        ftruncate(state_.descriptor, mark ? std::ssize(mark->text) : 0) == 0) {
        state_.temporary = path;
        if (atEnd)
            state_.endMark = mark->text;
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
        state_.failed = !Flush() || !WriteOnward(bytes);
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
        state_.failed = !WriteOnward(state_.pending);
    state_.pending.clear();
    return *this && !state_.failed;
}

bool File::WriteOnward(ByteView bytes) {
    if (!state_.endMark.empty()) {
        const off_t at = lseek(state_.descriptor, 0, SEEK_CUR);
        const ByteView mark = AsBytes(state_.endMark);
        if (at < 0 || !Transfer(mark.size(), [&](size_t done) {
                return pwrite(state_.descriptor, &mark[done], mark.size() - done, at + bytes.size() + done);
            }))
            return false;
    }
    return WriteOut(state_.descriptor, bytes);
}

bool File::Commit() {
    if (state_.mode == OpenMode::Work)
        unlink(std::exchange(state_.temporary, {}).c_str());
    const bool done = Flush() && (state_.target.empty() ? CloseDescriptor() : ReplaceTarget());
    Abandon();
    return done;
}

bool File::ReplaceTarget() {
    int locked = -1;
    const bool prepared = PrepareTarget(locked);
    const bool done = prepared && TakeTargetPlace();
    if (locked >= 0)
        close(locked);
    return done;
}

// Everything but the rename: the file is synced, closed and has its temporary name, under a lock that the descriptor
// it leaves in locked holds.
bool File::PrepareTarget(int& locked) {
    // A new file is not synced: there is no old one to lose, and a batch file makes many.
    if (StatusOf(state_.target) && (!Allowed() || fsync(state_.descriptor) != 0))
        return false;
    if (state_.temporary.empty()) {
        const std::string sibling = UnusedSibling(state_.target);
        const std::string unnamed = DescriptorPath(state_.descriptor);
        state_.pendingSlot = HoldPendingName(sibling);
        // Locked before it can be seen, so that another run's clearing of leftovers spares it.
        flock(state_.descriptor, LOCK_EX | LOCK_NB);
        if (linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, sibling.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            state_.temporary = sibling;
        } else {
            ReleasePendingName(state_.pendingSlot);
            // A file system that makes unnamed files may still refuse to link them.
            if (!CopyToHidden())
                return false;
        }
    }
    // The lock holds until the file has its own name, as long as a second descriptor of it stays open.
    locked = fcntl(state_.descriptor, F_DUPFD_CLOEXEC, 0);
    return CloseDescriptor();
}

bool File::TakeTargetPlace() {
    if (!Allowed() || rename(state_.temporary.c_str(), state_.target.c_str()) != 0)
        return false;
    state_.temporary.clear();
    ReleasePendingName(state_.pendingSlot);
    return true;
}

// The bytes of the unnamed file go to a hidden one, which takes its place.
bool File::CopyToHidden() {
    struct stat status {};
    if (fstat(state_.descriptor, &status) != 0)
        return false;
    std::string hidden;
    int slot = -1;
    const int copy = OpenHidden(state_.target, NEW_FILE_ACCESS, hidden, slot);
    if (copy < 0)
        return false;
    Bytes block(BUFFER_BYTES);
    bool copied = true;
    for (off_t at = 0; copied && at < status.st_size;) {
        const ssize_t got = pread(state_.descriptor, block.data(), block.size(), at);
        copied = got > 0 && WriteOut(copy, ByteView(block).first(got));
        at += std::max<ssize_t>(got, 0);
    }
    std::ignore = fchown(copy, status.st_uid, status.st_gid);
    fchmod(copy, status.st_mode & 0777);
    if (copied && (!StatusOf(state_.target) || fsync(copy) == 0)) {
        close(std::exchange(state_.descriptor, copy));
        state_.temporary = hidden;
        state_.pendingSlot = slot;
        return true;
    }
    unlink(hidden.c_str());
    ReleasePendingName(slot);
    close(copy);
    return false;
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

std::optional<std::string> CommitTogether(File& first, File& second) {
    if (first.state_.target.empty() || second.state_.target.empty()) {
        const bool firstDone = first.Commit();
        if (!firstDone || !second.Commit())
            return (firstDone ? second : first).Name();
        return std::nullopt;
    }
    int firstLocked = -1, secondLocked = -1;
    const ScopeGuard unlock([&] {
        for (const int locked : {firstLocked, secondLocked})
            if (locked >= 0)
                close(locked);
    });
    const bool firstReady = first.Flush() && first.PrepareTarget(firstLocked);
    const bool ready = firstReady && second.Flush() && second.PrepareTarget(secondLocked);
    // The first target's old file keeps a second name until the second is in place, so that it can come back. A file
    // system without second names has the two replaced all the same, only with no way back from a failed second.
    std::string kept;
    int keptSlot = -1;
    const bool old = ready && StatusOf(first.state_.target);
    if (old) {
        kept = UnusedSibling(first.state_.target);
        keptSlot = HoldPendingName(kept);
        if (!Allowed() || link(first.state_.target.c_str(), kept.c_str()) != 0)
            kept.clear();
    }
    bool firstDone = false, done = false;
    if (ready) {
        const ScopeGuard held = HoldBackEndings();
        firstDone = first.TakeTargetPlace();
        done = firstDone && second.TakeTargetPlace();
        if (firstDone && !done && (!old || !kept.empty()) &&
            (old ? rename(kept.c_str(), first.state_.target.c_str()) : unlink(first.state_.target.c_str())) == 0)
            kept.clear();
    }
    if (!kept.empty())
        unlink(kept.c_str());
    ReleasePendingName(keptSlot);
    const std::string failed = (!firstReady || (ready && !firstDone) ? first : second).Name();
    first.Abandon();
    second.Abandon();
    return done ? std::nullopt : std::optional(failed);
}

File CreateWorkFile(std::string_view name, WorkFileMark mark) {
    File file(name, OpenMode::Work, mark);
    for (int number = 1; !file && file.state_.nameTaken && number < WORK_FILE_NAMES; ++number)
        file = File(NumberedName(name, number), OpenMode::Work, mark);
    return file;
}

void RemoveLeftWorkFiles(std::string_view name, WorkFileMark mark) {
    const auto path = HostPath(name);
    if (!path)
        return;
    const std::string folder = FolderOf(*path);
    RemoveLeftTemporaries(folder);
    std::vector<std::string> names;
    for (int number = 0; number < WORK_FILE_NAMES; ++number)
        names.push_back(NumberedName(path->substr(folder.size()), number));
    // One look at the folder, for a folder of many fonts would take long to search for each name.
    std::vector<std::string> found;
    if (DIR* listing = opendir((folder + '.').c_str())) {
        while (const dirent* entry = readdir(listing))
            if (std::ranges::any_of(names,
                                    [&](const std::string& one) { return EqualsIgnoringCase(one, entry->d_name); }))
                found.push_back(folder + entry->d_name);
        closedir(listing);
    }
    for (const std::string& left : found) {
        if (!Allowed())
            continue;
        File file;
        file.state_.descriptor = open(left.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        // Judged under the lock, as a work file that is taken over is.
        if (file && flock(file.state_.descriptor, LOCK_EX | LOCK_NB) == 0 &&
            fstat(file.state_.descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
            file.Bears(mark))
            unlink(left.c_str());
    }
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
