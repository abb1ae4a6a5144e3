/*
 * Checks that a drive has room, asking for another where allowed, and copies files into ones
 * already open. Space the operation already holds is added to the free space before comparing.
 * Both copies leave the first kept bytes alone and write the rest at the same offsets as in the
 * source.
 */
#include "framework/system/disk.h"

#include "framework/dialogs/markup.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"
#include "framework/dialogs/prompts.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr int64_t BLOCK_BYTES = 512;
// 41 blocks are 20992 bytes.
constexpr int64_t FEWEST_BLOCKS_WITH_PROGRESS = 41;
constexpr int PERCENT_STEP = 5;

std::string ShortageText(int64_t needed, int64_t available, char letter) {
    return Format("You need %ld bytes for current operation, but only have %ld on drive %c.", needed, available,
                  letter);
}

}  // namespace

int32_t DriveFreeBytes(char letter) {
    // DOS numbers drives from 1, so 'c' gives 3; the letter must be lower case.
    if (DriveExists(letter))
        return DiskFreeBytes(letter - 'a' + 1);
    ReportProgramError(9400);
    return 0;
}

bool EnsureDiskSpace(int64_t needed, std::string_view fileName, int64_t owned) {
    const int64_t available = FreeBytesFor(fileName) + owned;
    if (available < needed)
        ShowMessageWaitKey(ShortageText(needed, available, PathDrive(fileName)));
    return available >= needed;
}

std::optional<char> ChooseDriveWithSpace(int64_t needed, char letter, int64_t owned) {
    // A drive that does not exist leaves letter and available unchanged, so the same question
    // returns.
    for (int64_t available = DriveFreeBytes(letter) + owned; available < needed;) {
        const auto typed = PromptText(
            ShortageText(needed, available, letter) + "\n/d4Enter a drive to use that has enough free space.", 1, {},
            "Enter drive");
        if (typed.Aborted())
            return std::nullopt;
        if (DriveExists(ToLower(typed.value[0]))) {
            letter = ToLower(typed.value[0]);
            available = DriveFreeBytes(letter) + owned;
        } else {
            ShowMessage("Drive %s does not exist.", EscapeMarkup(typed.value));
        }
    }
    return letter;
}

bool ShellCopyFile(std::string_view source, File& destination, int64_t kept) {
    const auto contents = ReadFile(source);
    if (!contents)
        return false;
    // Keeps the offset within the source: with 100 bytes kept and a source of 60, nothing is left
    // to write.
    const int64_t from = std::min<int64_t>(kept, std::ssize(*contents));
    return destination.WriteAt(from, ByteView(*contents).subspan(static_cast<size_t>(from)));
}

int64_t CopyFileBlocks(File& destination, const File& source, int64_t kept) {
    const int64_t length = source.Length();
    std::optional<ScopeGuard> progress;
    if (length / BLOCK_BYTES >= FEWEST_BLOCKS_WITH_PROGRESS)
        progress.emplace(ProgressOpen("\n\n/cCopying file ../c", "", "* percent done"));

    // Kept bytes count as copied, in the percentage and in the result.
    int64_t copied = std::min(kept, length);
    int percentShown = 0;
    for (Bytes block; copied < length; copied += std::ssize(block)) {
        block.resize(std::min(BLOCK_BYTES, length - copied));
        // Leaves before the loop adds this block, so the result covers complete blocks only.
        if (!source.ReadAt(copied, block) || !destination.WriteAt(copied, block))
            break;
        // Multiplying avoids rounding. For 51200 bytes, the 5 appears when copied is 3072, as
        // 307200 exceeds 256000; at 2560 the two are equal.
        if (progress && 100 * copied > (percentShown + PERCENT_STEP) * length) {
            percentShown += PERCENT_STEP;
            ProgressUpdate(percentShown);
        }
    }
    return copied;
}
