// Plays the editor's side of the framework's hooks, and opens a screen to test on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/hooks.h"
#include "platform/scope_guard.h"

struct TestHooks {
    std::vector<Rect> redrawn;
    std::function<void()> onBreak;
    std::vector<std::string> workFiles;
    std::string picture;  // the picture being edited
    bool windowExists = false, layoutChanged = false;
    MenuBar* mainMenuBar = nullptr;
};

extern TestHooks testHooks;

// The screen of that KV_ADAPTER with the pointer shown, and fresh hooks. A scripted host must be current.
ScopeGuard OpenTestScreen(const std::string& adapter = "vga");
