// Room on the disk, and copying files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/files.h"

// A drive that does not exist is reported, and has none.
int32_t DriveFreeBytes(char letter);

// Whether there is room where a file of this name would lie; when not, the user has been told. `owned` is space that
// the operation holds already or will free.
bool EnsureDiskSpace(int64_t needed, std::string_view fileName, int64_t owned = 0);
// The drive itself when it has room, else the one with room that the user names; none when the user gives up.
std::optional<char> ChooseDriveWithSpace(int64_t needed, char letter, int64_t owned = 0);

// Both copy to the start of an open work file, but for its first `kept` bytes, which stay as they are. This one does it
// in one go, silently.
[[nodiscard]] bool ShellCopyFile(std::string_view source, File& destination, int64_t kept = 0);
// This one goes block by block, with a progress box for a long file, and gives how far the copy reached before any
// failure.
int64_t CopyFileBlocks(File& destination, const File& source, int64_t kept = 0);
