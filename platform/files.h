// Files by their DOS names.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

enum class OpenMode {
    Read,
    // The bytes go to a temporary sibling, which takes the target's place at Commit and not before. A signal that ends
    // the program meanwhile leaves no temporary. Devices and pipes are written directly.
    Replace,
    // A new, empty file for reading and writing in the folder of the name, which it never bears: nothing of it is left
    // once it is closed, however the program ends.
    Scratch,
    // Adds to the end of a file, which is made when it is missing.
    Append,
    // A new file for reading and writing, empty but for the mark that CreateWorkFile may give it, and deleted when it
    // is closed. Where the file system has no files without a name, or KV_UNNAMED_FILES is 0, a hidden one stands in
    // until the file has its own. It cannot be opened while another running program holds a work file of that name; a
    // file that no program holds is taken over.
    Work,
};

// By this a program knows a work file that one of its runs left behind when it was cut short. The file bears it
// before it takes its name, and a file that is taken over keeps it.
struct WorkFileMark {
    std::string_view text;
    // At the end, where a reader of a format with offsets never looks, the mark is moved on ahead of what is written in
    // order (Write), so that the file ends with it throughout. Writes by position (WriteAt) leave it where it is.
    bool atEnd = false;
};

// An open file; false when it could not be opened. One that is destroyed without Commit is abandoned: a replacement
// then leaves its target as it was.
class File {
public:
    File() = default;
    File(std::string_view name, OpenMode mode);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    explicit operator bool() const { return state_.descriptor >= 0; }
    const std::string& Name() const { return state_.name; }

    // Everything that a file opened for reading holds.
    std::optional<Bytes> ReadAll();

    // Buffered. After one failure every later write and Commit fail too, so checking Commit is enough.
    bool Write(ByteView bytes);
    // The same, with CR LF for every LF.
    bool WriteText(std::string_view text);
    bool Flush();
    // Closes the file; true when everything written has arrived under the file's name.
    [[nodiscard]] bool Commit();

    // Unbuffered access by position: the whole run or false. A work or scratch file stays usable after a failure.
    [[nodiscard]] bool ReadAt(int64_t position, ByteSpan bytes) const;
    [[nodiscard]] bool WriteAt(int64_t position, ByteView bytes);
    [[nodiscard]] bool Resize(int64_t length);
    int64_t Length() const;

private:
    struct State {
        int descriptor = -1;
        OpenMode mode = OpenMode::Read;
        std::string name;
        std::string target;     // host path that Commit replaces; empty when writing directly
        std::string temporary;  // host path to delete on closing
        std::string endMark;    // kept after what is written in order
        int pendingSlot = -1;   // where a signal that ends the program finds a replacement's temporary
        Bytes pending;
        bool failed = false;
        bool nameTaken = false;  // a work file that was not opened because another file holds its name
    };

    friend std::optional<std::string> CommitTogether(File& first, File& second);
    friend File CreateWorkFile(std::string_view name, WorkFileMark mark);
    friend void RemoveLeftWorkFiles(std::string_view name, WorkFileMark mark);
    // In Work mode a file that is there is taken over only when it bears the mark, never for an empty mark; any file
    // is, without one.
    File(std::string_view name, OpenMode mode, std::optional<WorkFileMark> mark);

    void OpenReplacement(const std::string& path);
    void OpenScratch(const std::string& path);
    void OpenWork(const std::string& path, std::optional<WorkFileMark> mark);
    bool MakeWork(const std::string& path, std::optional<WorkFileMark> mark);
    bool MakeNamedWork(const std::string& path, std::optional<WorkFileMark> mark);
    bool TakeOverWork(const std::string& path, std::optional<WorkFileMark> mark);
    bool Bears(std::optional<WorkFileMark> mark) const;
    bool WriteOnward(ByteView bytes);
    bool ReplaceTarget();
    bool PrepareTarget(int& locked);
    bool TakeTargetPlace();
    bool CopyToHidden();
    bool CloseDescriptor();
    void Abandon();

    State state_;
};

// Commits two replacements as one: both files take their targets' places, or neither does, and no signal that the
// program can catch comes between the two. Where that fails, the name of the file that could not be written; both are
// then abandoned. A file written directly is committed on its own, first.
std::optional<std::string> CommitTogether(File& first, File& second);

// A work file under the given name or, when that is taken, under the name with a number added. Every file takes its
// name but one that a run which has ended left behind: no running program holds it, and it bears the mark. A file made
// with a mark holds it from the first moment, and one that is taken over keeps it. With no mark, no file
// that is there is taken over.
File CreateWorkFile(std::string_view name, WorkFileMark mark = {});
// Deletes each file under the name or a numbered one that CreateWorkFile would take over, so that a run that needs no
// work file of that kind still clears what cut-short runs left.
void RemoveLeftWorkFiles(std::string_view name, WorkFileMark mark);
// An unused name in the folder that TMP names, else in the current one.
std::string TemporaryName(std::string_view prefix);

std::optional<Bytes> ReadFile(std::string_view name);
[[nodiscard]] bool WriteFile(std::string_view name, ByteView bytes);

// The text of a file's bytes: up to the first ^Z, with LF for every CR LF.
std::string DecodeText(ByteView bytes);
std::optional<std::string> ReadTextFile(std::string_view name);
[[nodiscard]] bool WriteTextFile(std::string_view name, std::string_view text);

// True for anything but a folder.
bool FileExists(std::string_view name);
bool FileReadable(std::string_view name);
// Whether both names lead to one existing file.
bool SameFile(std::string_view a, std::string_view b);
// The same, or whether a file made under the one would be found under the other: one folder, and names that differ at
// most in case.
bool SamePlace(std::string_view a, std::string_view b);
bool RemoveFile(std::string_view name);
// As under DOS, this fails when the new name is taken.
bool RenameFile(std::string_view from, std::string_view to);
// The local date of the last change.
std::optional<std::chrono::year_month_day> FileDate(std::string_view name);

// The free bytes where a file of this name would lie, at most what a signed 32-bit count holds; 0 for a place that
// does not exist.
int32_t FreeBytesFor(std::string_view name);
// The same for a drive's current folder: 0 is the current drive, 1 is A:, 2 is B: and so on.
int32_t DiskFreeBytes(int drive);
