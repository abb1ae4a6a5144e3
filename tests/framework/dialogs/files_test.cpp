/*
 * Tests the file prompt, file searching, disk space checks, copying and the small parsers, using
 * real files in a sandbox and a scripted user. The fixture lays out files in the current
 * directory, a font path and other folders, and Ask wraps the prompt with fixed font settings.
 * Prompted files written to here replace their target on Commit, so several tests drop the result
 * and check that the old contents survive.
 */
#include "framework/dialogs/file_prompt.h"
#include "framework/system/disk.h"
#include "framework/system/parsing.h"
#include "platform/names.h"
#include "tests/framework/dialogs/dialog_fixture.h"
#include "tests/support/sandbox.h"

namespace {

class Files : public DialogFixture {
protected:
    // The base class has opened the screen and the sandbox member exists before this body runs, so
    // the relative names land inside the sandbox.
    Files() {
        for (const char* name : {"Roman.fon", "fonts/italic.fon", "My Work/Bold.fon", "bin/tool.fon"})
            PutFile(name, "old");
        StoreFontPath("fonts");
    }
    // The font path is stored outside the fixture, so it is cleared for the tests that follow.
    ~Files() override { StoreFontPath(""); }

    static PromptedFile Ask(FileAccess access, std::string name = "", FilePromptMode mode = PROMPT_ASK) {
        return PromptOpenFile({mode, "Which font?", ".fon", std::move(name), access, SEARCH_FONT});
    }

    Sandbox sandbox;
};

TEST_F(Files, AreSearchedForByKind) {
    const auto path = ScopedSetting("PATH", sandbox.Path("bin"));
    const struct {
        FileSearchKind kind;
        bool inFontPath, onPath;
    } cases[] = {{SEARCH_CONFIG, true, true},
                 {SEARCH_FONT, true, false},
                 {SEARCH_HELP, false, true},
                 {SEARCH_PLAIN, false, false}};
    for (const auto& c : cases) {
        EXPECT_TRUE(OpenWithSearch("Roman.fon", c.kind));
        // The folder "gone" does not exist, so this opens just where the bare name is looked up in
        // the font path, which holds italic.fon.
        EXPECT_EQ(bool(OpenWithSearch("gone\\italic.fon", c.kind)), c.inFontPath) << c.kind;
        EXPECT_EQ(FileNameAcceptable("tool.fon", FILE_READ, c.kind), c.onPath) << c.kind;
    }
}

TEST_F(Files, AreReadByATypedNameOrTheDefault) {
    host.Sees("Enter file name to READ").Type("italic\r");
    EXPECT_EQ(Ask(FILE_READ).Name(), "fonts\\italic.fon");
    host.Type(sandbox.Path("My Work/Bold") + "\r");
    EXPECT_EQ(Ask(FILE_READ).Name(), DosName(sandbox.Path("My Work/Bold.fon")));
    // A name that fails leaves the earlier default on offer, now with its extension, and Enter
    // then takes it.
    host.Sees("(default Roman)").Type("x\r").Sees("x.fon does not exist").Sees("(default Roman.fon)").Type("\r");
    EXPECT_EQ(Ask(FILE_READ, "Roman").Name(), "Roman.fon");

    // One script serves both prompts, which run left to right: Enter accepts "nul", giving no file
    // but setting the flag, and Esc abandons the second with the flag clear.
    host.Type("\r\x1b");
    const PromptedFile blank = Ask(FILE_READ, "nul"), abandoned = Ask(FILE_READ, "nul");
    EXPECT_TRUE(!blank && blank.nul && !abandoned && !abandoned.nul);
}

TEST_F(Files, AreTriedByAGivenName) {
    EXPECT_TRUE(Ask(FILE_READ, "Roman", PROMPT_TRY_GIVEN));
    // A given name that cannot be opened leads to the question, but is not offered there as a
    // default.
    host.Sees("x.fon does not exist").Type("\r").Sees("No default was offered").Type("Roman\r");
    EXPECT_TRUE(Ask(FILE_READ, "x", PROMPT_TRY_GIVEN));
    host.Sees("Error opening x.fon").Type(" ");
    // PROMPT_USE_GIVEN reports the failure and returns without asking for another name.
    EXPECT_FALSE(Ask(FILE_READ, "x", PROMPT_USE_GIVEN));
    EXPECT_TRUE(Ask(FILE_WRITE, "Roman", PROMPT_USE_GIVEN));
}

TEST_F(Files, ArePickedFromAList) {
    // A right click at the question opens the list, which includes files from the font path.
    host.Click({5, 5}, Button::Right).Sees("Roman.fon").ClickOn("italic.fon");
    EXPECT_EQ(Ask(FILE_READ).Name(), "fonts\\italic.fon");
    // The spaces dismiss the messages. Esc closes the list alone, so the next pattern is typed at
    // the same question.
    host.Type("gone/*\r").Sees("Path given is invalid").Type(" *.x\r").Sees("No files found").Type(" *\r\x1b");
    host.Type("My Work/*\r").Sees("FILES").Then([] { EXPECT_FALSE(FindText("italic")); }).Type("\r");
    EXPECT_EQ(Ask(FILE_READ).Name(), "My Work\\Bold.fon");
}

TEST_F(Files, AreReplacedOnlyByConsentAndOnCommit) {
    // Refusing with "n" returns to the question, while Esc at the same point abandons the whole
    // prompt.
    host.Type("Roman\r").Sees("Roman.fon already exists.").Type("n").Sees("Which font?").Type("Roman\r\x1b");
    EXPECT_FALSE(Ask(FILE_WRITE));
    host.Type("Roman\ry");
    // The file is a temporary that goes away without a Commit, so the text written to it is
    // discarded.
    EXPECT_TRUE(Ask(FILE_WRITE).WriteText("abandoned"));
    EXPECT_EQ(FileText("Roman.fon"), "old");

    host.Type("gone/italic\r").Sees("Error opening").Type(" ");
    EXPECT_FALSE(Ask(FILE_WRITE)) << "the font path's file of that name is not fair game";

    // Enter on the offered default is enough: unlike a typed name, it brings no question about
    // replacing the file.
    host.Type("\r");
    File file = Ask(FILE_WRITE, "Roman");
    EXPECT_TRUE(file.WriteText("new") && file.Commit());
    EXPECT_EQ(FileText("Roman.fon"), "new");
}

TEST_F(Files, NeverReplaceAWorkFileHoweverItIsNamed) {
    PutFile("work.$$$", "work");
    testHooks.workFiles = {"work.$$$"};
    host.Sees("work.$$$ is a work file").Type("\x1b");
    EXPECT_FALSE(Ask(FILE_WRITE, "work.$$$", PROMPT_USE_GIVEN));
    // The work file is tried as the default, in capitals and through a wildcard list, and refused
    // each time.
    host.Type("\r").Sees("a work file").Type("WORK.$$$\r").Sees("a work file").Type("w*.$$$\r");
    host.Sees("FILES").ClickOn("work.$$$").Sees("a work file").Type("other\r");
    EXPECT_EQ(Ask(FILE_WRITE, "work.$$$").Name(), "other.fon");
    EXPECT_EQ(FileText("work.$$$"), "work");
}

// Only the question of where a picture goes may name the picture being edited, and it asks before writing over it.
TEST_F(Files, NameThePictureBeingEditedOnlyWhereAPictureGoesAndAskFirst) {
    PutFile("pic.fon", "picture");
    testHooks.picture = "pic.fon";
    // Without the last option that the call below sets, the picture's name is refused both as
    // given and as typed in capitals.
    host.Sees("is the picture being").Type("PIC\r").Sees("is the picture being").Type("other\r");
    EXPECT_EQ(Ask(FILE_WRITE, "pic", PROMPT_TRY_GIVEN).Name(), "other.fon");
    // Here even the default needs consent: "n" returns to the question, and "y" after a second
    // Enter opens the file.
    host.Type("\r").Sees("pic.fon already exists").Type("n").Type("\r").Sees("already exists").Type("y");
    EXPECT_TRUE(PromptOpenFile({PROMPT_ASK, "Where?", ".fon", "pic", FILE_WRITE, SEARCH_FONT, true}));
    EXPECT_EQ(FileText("pic.fon"), "picture");
    // Reading it is no business of the prompt's.
    EXPECT_TRUE(Ask(FILE_READ, "pic", PROMPT_TRY_GIVEN));
}

TEST_F(Files, NeedRoomOnSomeDrive) {
    host.freeSpace = 100;
    // The third argument counts towards the room available: 100 free and 50 more cover 150 but not
    // 151.
    EXPECT_TRUE(EnsureDiskSpace(150, "a.fon", 50));
    host.Sees("You need 151 bytes").Type(" ");
    EXPECT_FALSE(EnsureDiskSpace(151, "a.fon", 50));

    const auto drive = ScopedSetting("KV_DRIVE_D", sandbox.Path());
    // Drive c has exactly the 100 bytes needed, so it is returned without a question.
    EXPECT_EQ(ChooseDriveWithSpace(100, 'c'), 'c');
    host.Sees("Enter drive").Type("q\r").Sees("Drive q does not exist.").Type(" D\r").Sees("drive d.").Type("\x1b");
    EXPECT_EQ(ChooseDriveWithSpace(101, 'c'), std::nullopt);
    // The space grows once the prompt is up, after c has been found short, so d passes with
    // exactly 101.
    host.Then([&] { host.freeSpace = 101; }).Type("d\r");
    EXPECT_EQ(ChooseDriveWithSpace(101, 'c'), 'd');
}

TEST_F(Files, AreCopiedAsFarAsTheDiskAllows) {
    std::string contents;
    // The numbers 0 to 8999 make 34,890 bytes, 74 more than 34 * 1024, so copying by blocks has to
    // handle a short last one.
    for (int n = 0; n < 9000; ++n)
        contents += std::to_string(n);
    PutFile("big", contents);
    const File source("big", OpenMode::Read);
    File byBlocks("one", OpenMode::Work), atOnce("two", OpenMode::Work);
    EXPECT_EQ(CopyFileBlocks(byBlocks, source), std::ssize(contents));
    EXPECT_TRUE(ShellCopyFile("big", atOnce));
    EXPECT_TRUE(FileText("one") == contents && FileText("two") == contents);
    host.Fail(Operation::File, 6);
    // A copy that fails part way returns the bytes copied so far.
    EXPECT_EQ(CopyFileBlocks(byBlocks, source), 1024);
}

TEST(Parsing, LinesEndAtCrLfOrTheEndMark) {
    // ReadLine takes each line off the front of the view and skips empty ones. A bare line feed
    // also ends a line, and text after the 1A end mark is not returned.
    std::string_view contents = "\r\na b\r\n\r\nc\nd\x1Ajunk\n";
    for (const TextLine& expected : {TextLine{"a b", false}, {"c", false}, {"d", true}, {"", true}}) {
        const TextLine line = ReadLine(contents);
        EXPECT_EQ(std::pair(line.text, line.last), std::pair(expected.text, expected.last));
    }
}

TEST(Parsing, CharacterCodes) {
    // A single character stands for itself, x marks hexadecimal, and r adds to the base: 62 + 3 =
    // 65 and 62 - 3 = 59. Without a base, "3r" is 3. Codes over 255 or below 0 and numbers of five
    // digits give no value.
    const struct {
        const char* text;
        std::optional<int> base, code;
    } cases[] = {{"A", {}, 65}, {"7", {}, '7'},   {"41x", {}, 65}, {"ffX", {}, 255}, {"3r", 62, 65},    {"-3R", 62, 59},
                 {"3r", {}, 3}, {"0065", {}, 65}, {"256", {}, {}}, {"-1", {}, {}},   {"00065", {}, {}}, {"zr", 66, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseCharCode(c.text, c.base), c.code) << c.text;
    EXPECT_EQ(ExpandNumberTemplate("a*-*.tif", 65), "a65-65.tif");
}

TEST(Parsing, AChoiceKeyIsAskedForUntilItFits) {
    ScriptedHost host;
    // The x is refused with a beep and the question repeated; the capital N is echoed as typed but
    // returned in lower case.
    host.consoleKeys = "xN";
    const Outcome two = RunEntry([](const Arguments&) { return AskChoiceKey("Go on?", "yn"); }, {});
    EXPECT_EQ(two.status, 'n');
    EXPECT_EQ(two.out, "Go on? (y or n) >x\n\aTry again\nGo on? (y or n) >N\n");
    // The keys have run out by now, and the question then returns Esc. Three choices are also
    // worded as a list, where two are joined by "or".
    const Outcome three = RunEntry([](const Arguments&) { return AskChoiceKey("Which?", "abc"); }, {});
    EXPECT_EQ(three.status, KEY_ESC);
    EXPECT_EQ(three.out, "Which? (one of: a,b,c) >\n");
}

}  // namespace
