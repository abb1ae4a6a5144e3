// DOS file names and drives over the host's files. Drive C: is the host's root and is always the current drive;
// KV_DRIVE_D and its like name the folders that stand for others. Drive letters are lower case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A name as it came from a command line, a prompt or the environment, in DOS form: "/tmp/a" gives "C:\tmp\a".
std::string DosName(std::string_view given);

// Where a DOS name lies on the host; none for a drive that does not exist. Each component is looked up exactly, then
// ignoring case, and stays as written when nothing matches. A component loses its closing dots, which mark a name
// without an extension. "X.EXE" is the host program "X", and "NUL" is the sink.
std::optional<std::string> HostPath(std::string_view name);
// Whether there is an entry of exactly that name. Unlike a look-up that ignores case, this lists no folder.
bool ExistsAsSpelled(std::string_view name);

constexpr char CurrentDrive() { return 'c'; }
bool DriveExists(char letter);
// The drive that a name begins with, else the current one.
char PathDrive(std::string_view name);
std::string SetPathDrive(std::string_view name, char letter);
// "\" and the current folder of a drive, without the drive; none for a drive that does not exist.
std::optional<std::string> GetCurrentDirectory(char letter = CurrentDrive());

// The text after the last ':' or '\'; the whole name when that has at most `wholeUpTo` characters.
std::string FileNamePart(std::string_view name, size_t wholeUpTo = 0);
// The text before the file-name part.
std::string DirectoryPart(std::string_view name);
std::string JoinPath(std::string_view directory, std::string_view name);
// The text after the first '.' of the file-name part.
std::string GetExtension(std::string_view name);
// The extension may be given with or without its dot.
std::string AddDefaultExtension(std::string_view name, std::string_view extension);
bool HasWildcard(std::string_view name);
