// Finding files: by wildcard in a folder, and along the PATH.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

// '*' stands for any run of characters and '?' for one; case is ignored, and a closing ".*" also matches no extension.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// The files (not folders, nor the host's hidden files) that match a name with wildcards in its file-name part, without
// their folder, in alphabetical order. None when the folder does not exist.
std::optional<std::vector<std::string>> ListDirectory(std::string_view pattern);
// The same, with a missing folder taken as an empty one.
std::vector<std::string> ListMatchingFiles(std::string_view pattern);
bool DirectoryExists(std::string_view directory);

// The PATH as a DOS program sees it: the host's folders, the running program's and the toolkit's data folder.
std::string SearchPath();
// The name in the folder of that index, from 0, of a PATH value; none beyond its last folder.
std::optional<std::string> PathElementFile(std::string_view name, int index, std::string_view path = SearchPath());

// The first name under which a file can be read: the name itself, else the name in each folder of the PATH.
std::optional<std::string> FindOnPath(std::string_view name);
// That file, open for reading.
File OpenOnPath(std::string_view name);
