// What the routines with messages need around them: a folder, a scripted user, a screen and the main box.
#pragma once

#include <gmock/gmock.h>

#include "framework/dialogs/dialog_box.h"
#include "tests/framework/test_hooks.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

class WithDialogs : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateMainDialogBox()); }
    void TearDown() override {
        EXPECT_TRUE(host.Finished());
        DestroyMainDialogBox();
    }

    Sandbox sandbox;
    ScriptedHost host;
    ScopeGuard screen = OpenTestScreen();
};
