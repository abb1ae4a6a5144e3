/*
 * Holds a canvas's bytes in ordinary memory, expanded memory or a scratch file, tried in that
 * order by OpenCanvasStore. All three stores serve the same reads and writes by byte offset and
 * own what they keep the bytes in. The memory stores report success every time; the disk store can
 * fail, and its false result is what marks a canvas as damaged.
 */
#include "textimage/canvas_store.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/expanded_memory.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/names.h"
#include "platform/program.h"
#include "platform/search.h"
#include "textimage/error_log.h"

namespace {

constexpr int MOST_EMS_PAGES = 512;
constexpr int DISK_BLOCK_BYTES = 1024;

// Offsets are not checked here; the caller has to stay within the size it asked for.
class MemoryStore : public CanvasStore {
public:
    explicit MemoryStore(Block block) : block_(std::move(block)) {}

    bool Read(int64_t offset, ByteSpan bytes) override {
        std::copy_n(block_.begin() + offset, bytes.size(), bytes.begin());
        return true;
    }

    bool Write(int64_t offset, ByteView bytes) override {
        std::ranges::copy(bytes, block_.begin() + offset);
        return true;
    }

private:
    Block block_;
};

// A row always lies within one window.
class ExpandedStore : public CanvasStore {
public:
    explicit ExpandedStore(EmsHandle handle) : handle_(std::move(handle)) {}

    bool Read(int64_t offset, ByteSpan bytes) override {
        // The address is fetched for each access and not kept, because the window onto expanded
        // memory shows different pages at different times. A row of 65535 dots, the longest a
        // canvas allows, takes 8192 bytes.
        std::copy_n(EmsAddress(handle_, offset).begin(), bytes.size(), bytes.begin());
        return true;
    }

    bool Write(int64_t offset, ByteView bytes) override {
        std::ranges::copy(bytes, EmsAddress(handle_, offset).begin());
        return true;
    }

private:
    EmsHandle handle_;
};

class DiskStore : public CanvasStore {
public:
    DiskStore(std::string_view programName, File file) : programName_(programName), file_(std::move(file)) {}

    ~DiskStore() override {
        // A destructor cannot return a failure, so it goes to the log. That is why the store keeps
        // its own copy of the program name.
        if (!file_.Commit())
            LogError(programName_, "Unable to close output file.");
    }

    bool Read(int64_t offset, ByteSpan bytes) override {
        const bool done = file_.ReadAt(offset, bytes);
        // The canvas stops using its store after one failure, so this beep is not repeated for
        // every later row.
        if (!done)
            SpeakerBeep(500, 1);
        return done;
    }

    bool Write(int64_t offset, ByteView bytes) override {
        const bool done = file_.WriteAt(offset, bytes);
        if (!done)
            Print("offset=%ld\n", offset);
        return done;
    }

private:
    std::string programName_;
    File file_;
};

// Returning a null pointer lets OpenDiskStore report and give up in one statement.
std::nullptr_t ReportEverywhere(const std::string& report) {
    LogAppend(report);
    ConsoleWrite(Stream::Error, report);
    return nullptr;
}

std::unique_ptr<CanvasStore> OpenDiskStore(std::string_view programName, int64_t size) {
    const std::string name = TemporaryName("rolv");
    // An unset TMP passes; one that is set must name an existing folder, and the report tells a
    // file of that name from nothing at all.
    if (const auto folder = Setting("TMP"); folder && !DirectoryExists(DosName(*folder))) {
        const std::string given = DosName(*folder);
        return ReportEverywhere(
            FileExists(given) ? Format("**** Error(%s):  TMP names '%s', which is not a folder.\n", programName, given)
                              : Format("**** Error(%s):  The TMP folder '%s' does not exist.\n", programName, given));
    }
    if (FreeBytesFor(name) < size)
        return ReportEverywhere(Format("**** Error(%s):  %ld bytes of disk space required.\n", programName, size));
    const Block zeros(DISK_BLOCK_BYTES);
    if (!zeros) {
        LogError(programName, " Memory allocation.");
        return nullptr;
    }

    // The warnings come after the checks of folder, disk space and memory, so a job refused by
    // those does not first announce a long wait.
    SpeakerBeep(500, 4);
    PrintError("**** Warning(%s): Image size is very large(%ld bytes).\n", programName, size);
    PrintError("**** Using disk file '%s' as virtual memory.\n", name);
    PrintError("**** Complete process will take a long time.\n");

    File file(name, OpenMode::Scratch);
    if (!file)
        return ReportEverywhere(Format("**** Error(%s):  Unable to open file: '%s'.\n", programName, name));
    // The whole file is filled in advance, so rows that were never drawn can still be read, and
    // read as blank. The count rounds up past the size: 2500 bytes take 2500 / 1024 + 1 = 3
    // blocks. A failed write ends the loop.
    for (int64_t blocks = size / DISK_BLOCK_BYTES + 1; blocks > 0 && file.Write(zeros);)
        --blocks;
    if (!file.Flush())
        return ReportEverywhere(Format("**** Error(%s):  File writing error.\n", programName));
    SpeakerBeep(400, 2);
    return std::make_unique<DiskStore>(programName, std::move(file));
}

}  // namespace

std::unique_ptr<CanvasStore> OpenCanvasStore(std::string_view programName, int64_t size, int reserve) {
    // With a reserve of 16384, an image of 90000 bytes needs 106384 free. The allocation itself
    // may still fail, and the next kind of store is tried then.
    if (LargestFreeMemory() - reserve >= size) {
        if (Block block(size); block)
            return std::make_unique<MemoryStore>(std::move(block));
    }
    if (EmsPresent()) {
        // The request is the same for any image size; what counts is whether the pages obtained
        // cover it. If they do not, the handle goes out of scope before the disk is tried.
        if (EmsHandle handle = EmsAllocate(MOST_EMS_PAGES); handle.Pages() * EMS_PAGE_BYTES >= size)
            return std::make_unique<ExpandedStore>(std::move(handle));
    }
    return OpenDiskStore(programName, size);
}
