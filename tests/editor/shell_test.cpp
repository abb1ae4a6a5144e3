/*
 * Checks the editor from the outside: option and configuration parsing are called directly, and
 * whole sessions are played through the Shell fixture. A session test first queues keys, expected
 * texts and checks on host, in the order in which they are to happen, and then Edit or
 * EditUntilExit runs the editor through them. The folder outlives a run, so what PutFile or one
 * run writes is there for the next run of the same test. Afterwards the tests look at the exit
 * status, the tones and the files left.
 */
#include <csignal>

#include "editor/characters/buffer_table.h"
#include "editor/shell/config_file.h"
#include "editor/shell/options.h"
#include "framework/dialogs/help_hint.h"
#include "framework/system/file_search.h"
#include "tests/editor/editor_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Tone ERROR_BEEP{1500, 2};

TEST(Options, AreReadWhereverTheyStand) {
    // The path starts with a slash and is still taken for the font, not for an option. "41x" is
    // hexadecimal: 0x41 is 65, the code of 'A'.
    const EditorOptions all = ParseOptions({"/tmp/My Font.usp", "41x", "/B", "-el", "/n", "/p", "/xx", "/dq", "/z"});
    EXPECT_EQ(all.fontName, "C:\\tmp\\My Font.usp");
    EXPECT_EQ(all.code, 'A');
    EXPECT_EQ(all.display, DisplayKind::EgaLow);
    EXPECT_EQ(all.mouse, MouseMode::None);
    EXPECT_EQ(all.workingDrive, 'c');
    EXPECT_TRUE(all.blankScreen && all.plainBoxes && !all.imageMode && !all.abortPolling);

    const EditorOptions late = ParseOptions({"/m", "B"});
    EXPECT_EQ(late.fontName, "");
    EXPECT_EQ(late.code, 'B');
}

TEST(Options, NameTheConfigurationFile) {
    // A name without an extension gets .cfg, and one that has an extension keeps it. "7up" is not
    // taken for a name, so the default stays.
    const struct {
        Arguments arguments;
        std::string name;
    } cases[] = {{{"/c"}, "glyd.cfg"},        {{"/c", "abc"}, "abc.cfg"},       {{"/cabc.ini"}, "abc.ini"},
                 {{"/c", "7up"}, "glyd.cfg"}, {{"/c", "/a/b"}, "C:\\a\\b.cfg"}, {{"/l"}, "glydlast.cfg"}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseOptions(c.arguments).configName, c.name) << c.arguments.back();
}

TEST(Config, KeepsThePresentSettingForAValueOutOfRange) {
    // 320 dots are 40 bytes across, which is why the two refused bitmap numbers come out as 40
    // 320. The window after the unknown line is not taken, though the file counts as complete.
    // After a window's code, a single 5 stands for 5 5, and the pair 41 4 becomes 1 1.
    const auto config = ParseConfig(
        "DEF CHAR 66\nIMAGE DEF 9\r\nFONT DEF 3\n\rDEF BITMAP 101 600\nHELP 7\nFONT FILE /my fonts/a.usp\n"
        "WINDOW 1 2 3 4 2001\nWINDOW 1 2 3 4 -7 41 4 1\nWINDOW 1 2 3 4 67 5\nnonsense\nWINDOW 1 2 3 4 68\n",
        {.bitmapSize = {320, 320}});
    ASSERT_TRUE(config.complete);
    EXPECT_EQ(ConfigText(config.config),
              "DEF CHAR 66\n\rIMAGE DEF 5\n\rFONT DEF 3\n\rDEF BITMAP 40 320\n\rHELP 1\n\r"
              "FONT FILE C:\\my fonts\\a.usp\n\r"
              "WINDOW 1 2 3 4 67 1 1 0\n\rWINDOW 1 2 3 4 66 1 1 1\n\rWINDOW 1 2 3 4 67 5 5 0\n\r");
}

TEST(Config, ACutFileKeepsTheSettingsOfTheLinesItHolds) {
    const ConfigFile present{.imageType = ImageType::Tiff,
                             .fontFormat = FontFormat::HpLandscape,
                             .bitmapSize = {320, 320},
                             .fontFile = "now.fon",
                             .fontPath = "fonts",
                             .windows = {{.outer = {1, 2, 3, 4}}}};
    // Settings whose lines are not reached keep the values of present, such as FONT DEF 3, but its
    // font file and windows are dropped rather than carried over.
    const auto cut = ParseConfig("DEF CHAR 66\nIMAGE DEF 7\n", present);
    EXPECT_FALSE(cut.complete);
    EXPECT_EQ(ConfigText(cut.config), "DEF CHAR 66\n\rIMAGE DEF 7\n\rFONT DEF 3\n\rDEF BITMAP 40 320\n\rHELP 1\n\r");
    EXPECT_FALSE(ParseConfig("", present).complete);
}

using Shell = EditorTest;

TEST_F(Shell, RefusesToStartWithStatusOne) {
    const struct {
        std::string setting, value, argument, message;
    } cases[] = {{"KV_ADAPTER", "vga", "?", " Usage:  glyd [font [character]]"},
                 {"KV_ADAPTER", "mda", "test", "not supported by GLYD"},
                 {"KV_MEMORY", "70000", "test", "SETUP ERROR -- lack of memory error number 4"}};
    for (const auto& c : cases) {
        // The guard needs a name: a temporary would put the setting back before the editor starts.
        const auto setting = ScopedSetting(c.setting, c.value);
        const Outcome outcome = EditUntilExit({c.argument});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.out, HasSubstr(c.message));
    }
}

TEST_F(Shell, WithoutArgumentsAsksForAFontAndACharacter) {
    host.Sees("Enter a font to edit").Type("\r").Sees("Enter a character to edit").Type("q\r").Sees("Editing new font");
    host.Then([] {
        EXPECT_EQ(WindowTable().size(), 2);
        EXPECT_EQ(CurrentWindow()->buffer->code, 'q');
    });
    host.Type("sq");
    EXPECT_EQ(EditUntilExit({}).status, 0);
    EXPECT_THAT(FolderContents(), ElementsAre("test.fon"));
}

TEST_F(Shell, QuitAndTheBreakAskBeforeLosingWork) {
    ClickPixel({0, 0}).ClickPixel({1, 0});
    host.Type("sq").Sees("lose all").Type("n");
    // A break inside a prompt asks its own question, and after "n" the prompt is back, so it still
    // needs an Esc.
    host.Type("cm").Sees("Enter character").CtrlC().Sees("lose all").Type("n").Sees("Enter character").Type("\x1b");
    // The dot at (0, 0) was black already and a click leaves it so; the one at (1, 0) is the new
    // one.
    host.Then([] { EXPECT_EQ(Drawn('A').rows.back(), "##....#"); });
    host.CtrlC().Sees("lose all").Type("y");
    EXPECT_EQ(EditUntilExit().status, 0);
    EXPECT_EQ(ReadPictureFont(FileBytes("test.fon")), SampleFont());
    EXPECT_THAT(FolderContents(), ElementsAre("test.fon"));
}

// Closing the terminal that the editor was started from hangs it up, while its window and the work in it stay.
TEST_F(Shell, AHangupAsksBeforeLosingWorkAsATerminationDoes) {
    const struct {
        Arguments arguments;
        Point pixel;
    } cases[] = {{{"test.fon", "A"}, {1, 0}}, {{"new.tif", "A", "/x"}, {400, 100}}};
    for (const auto& c : cases) {
        ClickPixel(c.pixel);
        // The hangup raised while the question is open must not bring up a second one: a single
        // "n" has to clear it from the screen.
        for (const int signal : {SIGHUP, SIGTERM})
            host.Then([signal] { std::raise(signal); }).Sees("lose all").Then([] { std::raise(SIGHUP); }).Type("n");
        host.Then([] { EXPECT_FALSE(FindText("lose all")); });
        host.Then([] { EXPECT_NE(UnsavedWork().kind, Unsaved::Nothing); });
        host.Then([] { std::raise(SIGHUP); }).Sees("lose all").Type("y");
        EXPECT_EQ(EditUntilExit(c.arguments).status, 0) << c.arguments[0];
    }
    EXPECT_EQ(ReadPictureFont(FileBytes("test.fon")), SampleFont());
    EXPECT_THAT(FolderContents(), ElementsAre("test.fon"));
}

// Every other signal that would end it is a break as well, so that it asks first and leaves no work file.
TEST_F(Shell, EverySignalThatWouldEndItAsksBeforeLosingWork) {
    ClickPixel({1, 0});
    // The two real-time signals are the ends of their range. After each "n" the editor has to be
    // able to take the next signal as a break again.
    for (const int signal : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPWR, SIGRTMIN, SIGRTMAX})
        host.Then([signal] { std::raise(signal); }).Sees("lose all").Type("n");
    host.Then([] { EXPECT_NE(UnsavedWork().kind, Unsaved::Nothing); });
    host.Then([] { std::raise(SIGUSR1); }).Sees("lose all").Type("y");
    EXPECT_EQ(EditUntilExit().status, 0);
    EXPECT_EQ(ReadPictureFont(FileBytes("test.fon")), SampleFont());
    EXPECT_THAT(FolderContents(), ElementsAre("test.fon"));
}

TEST_F(Shell, ExitAndSaveStaysUntilTheFontIsWritten) {
    ClickPixel({1, 0});
    host.Type("se").Sees("SAVE FONT").Type("\x1b").Sees("without saving").Type(" ");
    // File operations fail from the second one on, so the save begins and then breaks down. The
    // fault is lifted before the last attempt, which is the one that ends the run.
    host.Type("se").Sees("SAVE FONT").Then([&] { host.FailFrom(Operation::File, 2); }).Type("\r");
    host.Sees("Disk").Type(" ").Sees("Was not able to save").Then([&] { host.Fail(Operation::File, 0); }).Type(" ");
    host.Type("se").Sees("SAVE FONT").Type("\r");
    EXPECT_EQ(EditUntilExit().status, 0);
    EXPECT_EQ(ReadPictureFont(FileBytes("test.fon")).at('A').rows.back(), "##....#");
}

TEST_F(Shell, TheLastRunsLayoutComesBack) {
    PutFile("My Fonts/x", "");
    host.Type("wp").Type("9\r7\r").Type("wg").Type("cv").Type("B\r").Type("sh");
    host.Type("ss").Type("nowhere\r").Sees("does not exist").Type("My Fonts/\r").Type("sq");
    EXPECT_EQ(EditUntilExit().status, 0);

    // Queued once the first run is over, so this step belongs to the second run, which restores
    // what the first left behind. The slash typed at the end of the path is gone.
    host.Then([] {
        ASSERT_EQ(WindowTable().size(), 2);
        const EditWindow& window = *WindowTable()[1];
        EXPECT_EQ(window.zoom, (Zoom{9, 7}));
        EXPECT_TRUE(window.guidelinesOn);
        EXPECT_EQ(Drawn(window.buffer->code), SampleFont().at('B'));
        EXPECT_EQ(FontPath(), "My Fonts");
        EXPECT_FALSE(HelpIsOn());
    });
    Edit({"/l"});
}

TEST_F(Shell, ANamedFontHoldsOverTheConfigurationsAndOutlivesABadOne) {
    // No other.fon is put in the folder, so 'B' can match the sample only if the font named on the
    // command line was loaded.
    PutFile("glyd.cfg", ConfigWith("FONT FILE other.fon\nWINDOW 10 400 20 300 66\nWINDOW 10 20 20 300 65\n"));
    PutFile("cut.cfg", "DEF CHAR 65\nIMAGE DEF 7\n");
    const auto expectWindows = [&](size_t count) {
        host.Then([count] {
            EXPECT_EQ(WindowTable().size(), count);
            EXPECT_EQ(Drawn('B'), SampleFont().at('B'));
        });
    };
    expectWindows(1);
    Edit({"test", "A", "/c"});
    host.Sees("Configuration file invalid").Type(" ");
    expectWindows(0);
    host.Type("fwB\r\r").Sees("(default a66.pcx)").Type("\x1b");
    Edit({"test", "A", "/ccut"});
}

TEST_F(Shell, WritesAConfigurationOnRequest) {
    host.Type("sw").Type("mine\r");
    Edit();
    EXPECT_THAT(FileText("mine.cfg"), HasSubstr("HELP 1\n\rFONT FILE test.fon\n\rWINDOW 365 634 124 464 65 1 1 0\n\r"));
}

TEST_F(Shell, KeysStepThroughWindowsAndCharacters) {
    const auto expect = [&](int number, int code) {
        // Captures copies, since the step runs after expect has returned and its parameters are
        // gone.
        host.Then([=] {
            EXPECT_EQ(CurrentWindow()->number, number);
            EXPECT_EQ(CurrentWindow()->buffer->code, code);
        });
    };
    host.Key(KEY_TAB).Type(">>");
    expect(0, 'h');
    host.Key(KEY_SHIFT_TAB).Type("}{{");
    expect(1, 'g');
    host.Key(ShiftFunctionKey(1)).Type("<<<<").Sees("No characters are defined").Type(" ");
    expect(0, ' ');
    host.Key(ShiftFunctionKey(3));
    Edit();
    EXPECT_THAT(host.tones, ElementsAre(ERROR_BEEP));
}

TEST_F(Shell, CommandsThatNeedAWindowSaySoAndAreRepeated) {
    // Without a window each of the three keys just beeps, and "!" has no command to repeat yet.
    // Later it repeats "ci" and so brings the same message again.
    host.Type("!").Key(KEY_TAB).Type(">").Then([&] { EXPECT_EQ(host.tones.size(), 3); });
    host.Type("ci").Sees("You must create").Type(" !").Sees("You must create").Type(" ");
    Edit({"test", "A", "/b"});
}

TEST_F(Shell, TheShippedHelpIsShownToItsEndAndLeavesNoTrace) {
    Frame before;
    host.Idle(2).Then([&] { before = CaptureFrame(); }).Key(FunctionKey(1));
    // Only the last text begins with 'u', so its page is left with Esc and the earlier ones with
    // Page Down.
    for (const char* lastLine : {"Ctrl-C", "(2r)", "Ctrl-A", "until you save"})
        host.Sees(lastLine).Key(lastLine[0] == 'u' ? KEY_ESC : KEY_PAGE_DOWN);
    host.Idle(2).Then([&] { EXPECT_TRUE(CaptureFrame() == before); });
    Edit();
}

}  // namespace
