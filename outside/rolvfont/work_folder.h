// The folder in which one run of ROLVFONT has its programs work, so that runs can share the user's folder and leave
// nothing of theirs in it.
#pragma once

#include <string>

#include "platform/scope_guard.h"

class WorkFolder {
public:
    // Removes first what runs that ended without tidying up left in the current folder. Refuses the request when
    // the folder cannot be made.
    WorkFolder();
    // Removes the folder with everything in it.
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Makes it the current folder until the guard ends.
    ScopeGuard Enter() const;

private:
    void Remove();

    std::string name_;  // in the current folder
    int folder_ = -1, lock_ = -1;
};

// Why the current folder takes no more files, to follow a failure; empty when its disk has room.
std::string DiskShortage();
