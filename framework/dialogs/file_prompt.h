// The question through which every file is loaded or saved by name.
#pragma once

#include <string>
#include <string_view>

#include "framework/system/file_search.h"
#include "platform/files.h"

enum FilePromptMode {
    PROMPT_ASK = 1,        // ask, offering the name as the default
    PROMPT_TRY_GIVEN = 2,  // try the name, and ask only when that fails
    PROMPT_USE_GIVEN = 3,  // open the name without a question
};

struct FileQuestion {
    FilePromptMode mode = PROMPT_ASK;
    std::string prompt;  // markup
    std::string defaultExtension;
    std::string name;  // a DOS name; may be empty for PROMPT_ASK
    FileAccess access = FILE_READ;
    FileSearchKind search = SEARCH_PLAIN;
    bool picture = false;  // asks where a picture goes, so it may name the picture being edited
};

// False when the user gave up or the file could not be opened, which has then been reported. Name() is the full name.
// A file for writing is a replacement: nothing is touched until the caller commits it.
struct PromptedFile : File {
    bool nul = false;  // the answer was "nul", which asks for no file
};

PromptedFile PromptOpenFile(const FileQuestion& question);
// What a prompt asks after a name that leads to one of the program's work files.
std::string WorkFileRefusal(std::string_view name);
// What a prompt for anything but a picture asks after a name that leads to the picture being edited.
std::string EditedPictureRefusal(std::string_view name);
