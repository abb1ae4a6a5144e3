// The whole editor on the scripted host, in a folder of its own. A test lists what the user does and what should then
// be true, and runs the editor through that:
//
//     host.Type("tb");
//     ClickPixel({0, 0}).ClickPixel({2, 2});
//     host.Then([] { EXPECT_EQ(Drawn('A').rows, ...); });
//     Edit();
#pragma once

#include <gmock/gmock.h>

#include "editor/windows/edit_window.h"
#include "tests/support/picture_font.h"
#include "tests/support/sandbox.h"
#include "tests/support/screen_reader.h"
#include "tests/support/scripted_host.h"

// What test.fon holds to begin with: a space, 'A', 'B', 'h', 'p' and 'x'.
const PictureFont& SampleFont();

// A character as it stands in the running editor, saved or not.
CharPicture Drawn(int code);
// Every character that is defined.
PictureFont DrawnFont();
// Fails the test unless SYSTEM Redisplay would leave the windows' bitmap areas just as they are.
void ExpectWindowsAsRedrawn();

// A configuration file with the usual settings, the hint off, and then the given lines.
std::string ConfigWith(const std::string& lines);

// Usable on its own too, where each row of a table wants a fresh editor.
class EditorSession {
public:
    EditorSession() { PutFile("test.fon", HouseFontBytes(SampleFont())); }

    // Runs the editor through the script. It must still be running at the end, and is then stopped.
    void Edit(const Arguments& arguments = {"test.fon", "A"});
    // The same for a script that makes the editor end by itself.
    Outcome EditUntilExit(const Arguments& arguments = {"test.fon", "A"});

    // Steps for a pixel of the current window, which must be shown.
    EditorSession& PointAtPixel(Point pixel);
    EditorSession& ClickPixel(Point pixel, Button button = Button::Left);

    Sandbox sandbox;
    ScriptedHost host;
};

struct EditorTest : testing::Test, EditorSession {};
