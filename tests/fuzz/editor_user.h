// A user of the editor who is driven by a function, and who must never be shown a program error.
#pragma once

#include <functional>

#include "platform/host.h"
#include "platform/program.h"

struct EditorUser {
    // Queues input each time the editor waits; false when there is no more to do.
    std::function<bool()> act;
    bool hasMouse = true;
    int* untilFailure = nullptr;  // counts allocations and file operations down; the one that reaches 0 fails
    bool slowMachine = false;     // on which the user also acts during long work
};

// Afterwards the user backs out of whatever is going on, and the editor must be in good order.
void RunEditor(const Arguments& arguments, const EditorUser& user);

void QueueText(std::string_view text);
