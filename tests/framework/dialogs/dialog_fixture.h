// A scripted user before a screen with the main box and the help box.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/help_hint.h"
#include "framework/input/pointer.h"
#include "framework/screen/brackets.h"
#include "tests/framework/test_hooks.h"
#include "tests/support/screen_reader.h"
#include "tests/support/scripted_host.h"

constexpr const char* GRAPHICS_ADAPTERS[] = {"vga", "ega", "ega-mono", "cga", "hercules"};

class DialogFixture : public testing::Test {
protected:
    DialogFixture() { Open("vga"); }
    ~DialogFixture() override {
        EXPECT_TRUE(host.Finished());
        SetPlainBoxes(false);
        DestroyHelpBox();
        DestroyMainDialogBox();
    }

    // The screen gets a pattern, so that whatever is not put back shows.
    void Open(const std::string& adapter) {
        screen_.reset();
        screen_.emplace(OpenTestScreen(adapter));
        EXPECT_TRUE(CreateMainDialogBox() && CreateHelpBox());
        for (int x = 0; x < ScreenWidth(); x += 7)
            FillRectHidden({x, x + 2, 12 + x % 50, ScreenHeight() - 1}, FILL_INVERT);
    }

    size_t TakeBeeps() { return std::exchange(host.tones, {}).size(); }

    ScriptedHost host;

private:
    std::optional<ScopeGuard> screen_;
};
