/*
 * Answers the framework's calls back into its editor from one global record, testHooks. Tests fill
 * in the fields that the queries read, and look afterwards at those that redraws and layout
 * changes set. OpenTestScreen clears the record first, so nothing set before it survives.
 */
#include "tests/framework/test_hooks.h"

#include <gtest/gtest.h>

#include "framework/input/pointer.h"
#include "framework/screen/display.h"
#include "platform/files.h"
#include "tests/support/sandbox.h"

TestHooks testHooks;

namespace {

bool StepCorner(Point& anchor, Point& moving, bool clockwise) {
    // Points in one row or column span no box to walk round, so both stay as they were.
    if (anchor.x == moving.x || anchor.y == moving.y)
        return false;
    // With y growing downwards, anchor (0,0) and moving (10,5) lie on the falling diagonal.
    // Clockwise swaps x, giving (10,0) and (0,5): the moving corner goes from bottom right to
    // bottom left.
    const bool onFallingDiagonal = (moving.x > anchor.x) == (moving.y > anchor.y);
    if (onFallingDiagonal == clockwise)
        std::swap(anchor.x, moving.x);
    else
        std::swap(anchor.y, moving.y);
    return true;
}

}  // namespace

ScopeGuard OpenTestScreen(const std::string& adapter) {
    testHooks = {};
    // Lasts only until this function returns, so the display has to be opened within it.
    const auto setting = ScopedSetting("KV_ADAPTER", adapter);
    EXPECT_TRUE(OpenDisplay(DisplayKind::Unknown));
    PointerInit(MouseMode::Detect);
    PointerShow();
    return ScopeGuard(CloseDisplay);
}

void SetClipPiece(ClipPiece& piece, Rect rect) { piece.rect = rect; }

void RedrawScreenRect(Rect area) { testHooks.redrawn.push_back(area); }

void BreakQuit() {
    // Calling an empty std::function would throw.
    if (testHooks.onBreak)
        testHooks.onBreak();
}

bool NextCornerClockwise(Point& anchor, Point& moving) { return StepCorner(anchor, moving, true); }

bool NextCornerCounterclockwise(Point& anchor, Point& moving) { return StepCorner(anchor, moving, false); }

bool IsWorkFile(std::string_view name) {
    return std::ranges::any_of(testHooks.workFiles, [&](const std::string& file) { return SamePlace(name, file); });
}

bool IsEditedPicture(std::string_view name) { return !testHooks.picture.empty() && SamePlace(name, testHooks.picture); }

bool WindowExists() { return testHooks.windowExists; }

void MarkLayoutChanged() { testHooks.layoutChanged = true; }

MenuBar* MainMenuBar() { return testHooks.mainMenuBar; }
