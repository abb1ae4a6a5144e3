/*
 * Opens, leaves, saves, renumbers, resizes and replaces characters through scripted keys and
 * clicks, and checks the open buffers and the characters after them. The checks of the fixture are
 * queued between the keys, so each one sees the state at its place in the script. Edit at the end
 * of a test runs the whole script. Files a test needs are put in place before that.
 */
#include "editor/characters/buffer_table.h"
#include "editor/characters/char_names.h"
#include "editor/font/working_font.h"
#include "platform/format.h"
#include "tests/editor/editor_fixture.h"

namespace {

struct Characters : EditorTest {
    // Adds a dot to 'A'.
    void Draw() { ClickPixel({1, 0}); }

    // Compares the codes in the order of the buffer table, so a character that is renumbered must
    // also keep its place.
    void ExpectOpen(const std::string& codes) {
        host.Then([codes] {
            std::string open;
            for (const EditBuffer* buffer : EditBuffers())
                open += static_cast<char>(buffer->code);
            EXPECT_EQ(open, codes);
        });
    }

    void ExpectChar(int code, const CharPicture& picture) {
        host.Then([=] { EXPECT_EQ(Drawn(code), picture); });
    }

    const CharPicture plainA = SampleFont().at('A');
    // Built from plainA, which must stay declared before it, as members are initialised in that
    // order. The changed place is the second dot of the bottom row, the pixel (1, 0) that Draw
    // clicks.
    const CharPicture dottedA = [this] {
        CharPicture picture = plainA;
        picture.rows.back()[1] = '#';
        return picture;
    }();
};

TEST(CharNames, ShowWhatCanBeShown) {
    const std::pair<int, std::string> cases[] = {
        {3, "3(^C)"}, {65, "65(A)"}, {47, "47(//)"}, {127, "127(DEL)"}, {200, "200"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(CharName(code), name);
}

TEST_F(Characters, WindowsPartAndJoinAndTheCharacterLeftBehindIsSaved) {
    Draw();
    host.Type("cv300\r").Sees("illegal entry").Type("1r\r");
    ExpectOpen("AB");
    host.Key(KEY_TAB).Type("cm42x\r");
    ExpectOpen("B");
    ExpectChar('A', dottedA);
    host.Then([] {
        // Both windows now show 'B' and must share one buffer.
        EXPECT_EQ(EditBuffers()[0]->views.size(), 2);
        EXPECT_TRUE(WorkingFont().modified);
        ExpectWindowsAsRedrawn();
    });
    Edit();
}

TEST_F(Characters, WithFiveOpenOnlyThoseCanBeChosen) {
    std::string windows;
    for (int n = 0; n < 5; ++n)
        windows += Format("WINDOW 10 400 %d %d %d\n", 20 + 80 * n, 95 + 80 * n, 'A' + n);
    PutFile("glyd.cfg", ConfigWith(windows));
    host.Type("cv").Sees("maximum number").Type("x\r").Sees("not loaded").Type("B\r");
    // The window of 'E' now shows 'B', which was open already, so four buffers remain.
    ExpectOpen("ABCD");
    Edit({"test", "A", "/c"});
}

TEST_F(Characters, AFailedSaveKeepsTheDrawingTheWindowAndTheStoredCharacter) {
    host.Type("cvB\r").Key(KEY_TAB).Type("wp9\r9\r");
    Draw();
    // Armed as a step, after the editor has read its files; from then on every file operation
    // fails.
    host.Then([&] { host.FailFrom(Operation::File, 1); });
    // Each of these would first save the drawing in 'A', and must be given up when that fails.
    for (const char* command : {"cs", "}", "cvB\r", "cmx\r", "cr90\r", "wcy"}) {
        host.Type(command).Sees("Could not save").Type(" ").Sees("Ran out of disk").Type(" ");
        ExpectOpen("AB");
        ExpectChar('A', dottedA);
    }
    // Ends the failures. The stored 'A' then comes back plain, so none of the failed saves had
    // reached it.
    host.Then([&] { host.Fail(Operation::File, 0); }).Type("cfy");
    ExpectChar('A', plainA);
    Edit();
}

TEST_F(Characters, RenumberingLeavesTheOldCodeAsLastSaved) {
    host.Type("cvB\r").Key(KEY_TAB).Type("wp9\r9\r");
    Draw();
    // 'B' is taken, so the question is asked again, and 'Z' is accepted. The unsaved dot goes with
    // the new code, while 'A' keeps what was stored.
    host.Type("crB\r").Sees("currently").Type(" ").Key(KEY_INSERT).Sees("UNDEFINED").Type("\x1b").Type("Z\r");
    ExpectOpen("ZB");
    ExpectChar('Z', dottedA);
    ExpectChar('A', plainA);
    Edit();
}

TEST_F(Characters, ErasingEverythingLeavesTheAdvanceOfTheBearings) {
    PutFile("test.fon", HouseFontBytes({{'A', {6, 2, 0, {"#"}}}, {'B', {1, 0, 0, {"#"}}}}));
    ClickPixel({0, 0}, Button::Right).host.Type("}");
    ClickPixel({0, 0}, Button::Right).host.Type("}");
    // The advance of 6 loses the one column of ink and 5 remain. For 'B' the same sum gives 0, and
    // the character counts as undefined.
    ExpectChar('A', {.advance = 5});
    host.Then([] { EXPECT_FALSE(WorkingFont().Table()['B'].Defined()); });
    Edit();
}

TEST_F(Characters, BlankColumnsInAStoredBitmapDoNotShortenTheAdvance) {
    PutFile("test.fon", HouseFontBytes({{'A', {12, 1, 1, {"..##.....", "..#......"}}}}));
    ClickPixel({3, 0}).host.Type("}");
    // The two blank columns on the left move into the bearing, from 1 to 3, and the advance stays
    // 12.
    ExpectChar('A', {12, 3, 1, {"##", "##"}});
    Edit();
}

TEST_F(Characters, ChangingTheBitmapsSizeKeepsTheInkAlsoWhenItFails) {
    host.Type("cc6\r").Sees("Bitmap width").Type("\x1b").Idle(1).Type("\x1b");
    host.Type("cc800\r600\r").Then([] { EXPECT_EQ(CurrentWindow()->buffer->BitmapSize(), LARGEST_BITMAP); });
    // The failure is armed between the two answers, so it hits the new bitmap and not the prompts.
    host.Type("cc7\r").Then([&] { host.Fail(Operation::Allocation, 1); }).Type("7\r").Sees("unsuccessful").Type(" ");
    ExpectChar('A', plainA);
    // The width is rounded up to whole bytes, 7 to 8, while the height stays 7.
    host.Type("cc7\r7\r").Then([] { EXPECT_EQ(CurrentWindow()->buffer->BitmapSize(), (Size{8, 7})); });
    ExpectChar('A', plainA);
    Edit();
}

TEST_F(Characters, OneFromAnotherFontReplacesTheDrawingOnlyWithLeave) {
    const CharPicture other{3, 0, 1, {"##", "#."}};
    PutFile("other.usp", SoftFontBytes({{' ', {.advance = 4}}, {'A', other}}));
    Draw();
    host.Type("cm").Key(KEY_INSERT).Type("other.usp\r").Type("A\r").Sees("overwriting").Type("n");
    ExpectChar('A', dottedA);
    // The refused question leaves the prompt open with its answer, so Enter alone asks again.
    host.Type("\r").Sees("overwriting").Type("y");
    ExpectChar('A', other);
    host.Then(ExpectWindowsAsRedrawn);
    Edit();
}

}  // namespace
