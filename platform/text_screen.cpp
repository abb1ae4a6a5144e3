/*
 * Keeps the process's one text screen and whether it is up. Console output is flushed before the
 * host's screen opens and released only after it has closed, so held text does not land on it.
 */
#include "platform/text_screen.h"

#include "platform/console.h"
#include "platform/host.h"
#include "platform/video.h"

namespace {

struct {
    TextScreen screen;
    bool up = false;
} text;

}  // namespace

ScopeGuard OpenTextScreen() {
    ConsoleFlush();
    CurrentHost().OpenTextScreen();
    // This also sets the cells and the cursor back to their defaults.
    text = {.up = true};
    HoldConsoleOutput();
    return ScopeGuard([] {
        text.up = false;
        CurrentHost().CloseTextScreen();
        ReleaseConsoleOutput();
    });
}

bool TextScreenUp() { return text.up; }

bool TextScreenInColour() { return GetVideoMode() == MODE_COLOUR_TEXT && CurrentHost().HasColour(); }

TextScreen& CurrentTextScreen() { return text.screen; }
