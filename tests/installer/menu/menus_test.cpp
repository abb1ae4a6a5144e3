/*
 * Plays whole sessions of the installer's menus: a test queues keys, clicks and screen checks, Run
 * consumes them, and the exit status, the font list and the batch file show what came of the
 * choices. Enter takes the default of a step, and five of them lead to the size editor. Code
 * outside the queue runs before the menus start, so a change that must happen midway is put in a
 * Then step.
 */
#include <functional>

#include "installer/generator/char_set_file.h"
#include "platform/text_screen.h"
#include "tests/installer/menu/menu_fixture.h"
#include "tests/support/screen_reader.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct Menus : MenuFixture {
    ScriptedHost& ToSizeEditor() { return host.Type("\r\r\r\r\r").Sees("Standard sizes"); }
    void Leave() { host.Key(KEY_ESC).Sees("Are you sure you want to exit").Type("Y"); }
    // Takes the tones out of the host while checking them, so that a later call hears only what
    // sounded since. The check is queued like any other step and runs at its place in the script.
    ScriptedHost& Hears(Tone tone) {
        return host.Then([this, tone] { EXPECT_THAT(std::exchange(host.tones, {}), Contains(tone)); });
    }
};

TEST_F(Menus, EveryChoiceReachesTheBatchFile) {
    host.Sees("SYMBOL SET: -- ").Key(KEY_DOWN).Key(KEY_INSERT).Sees("Horizontal resolution:");
    // Resolutions must be above 40. The field refuses the 1 of 2001 as a fourth digit, two
    // backspaces leave 2, and 4x0 adds only 40 because x is refused too, which gives hdpi=240.
    host.Type("40\r").Sees("must be larger than 40").Type("2001").Sees("200__").Type("\b\b4x0\r");
    host.Sees("Vertical resolution:").Type("\r").Sees("240,300").Sees("10U PC-8").Type("p\r").Sees("SYMBOL SET: 10");
    host.Type("cu\r\r").Sees("must be larger than 40").Type("100\r41\r").Sees("program not found").Type(" ");
    host.Sees("100, 41").Type("1 2.5\r").Sees("12.5\xF8").Key(KEY_DOWN).Type("\r").Sees("KERN FILES: YES");
    host.Key(KEY_END).Type("12\r\r").Sees("Create fonts(Y/N)?").Type("xY");
    EXPECT_EQ(Run().status, 0);
    // The batch file makes two fonts but the list names only the first; TR120BPN.PCS, the screen
    // font, is left out of it.
    EXPECT_THAT(Fonts(), ElementsAre("TR120BPN.PCL"));
    for (const char* text : {"font=kit\\FACE0001.OLX", "hdpi=240", "vdpi=300", "hdpi=100", "vdpi=41", "obl_angle=12.50",
                             "kit\\PC.QMF  -s10U -k -n", "TR120BPN.PCS : Font 2 of 2"})
        EXPECT_THAT(Batch(), HasSubstr(text));
}

TEST_F(Menus, TheMouseAloneChoosesEverything) {
    // Where a size and a typeface meet there may be no text to look for, so the point is put
    // together from the column of one and the row of the other. The lookup waits for a Then step,
    // when both texts are on the screen.
    const auto overSize = [](const char* size, const char* typeface) {
        return [=] { QueueInput(Point{FindText(size)->x, FindText(typeface)->y}); };
    };
    host.ClickOn("KV LQ", Button::Right).ClickOn("0U: ASCII").ClickOn("NONE        Don't").Press().Release();
    host.ClickOn("YES").Then(overSize("14", "TR I")).Press().Release().ClickOn("  18 ").ClickOn("  20 ");
    // The pointer still rests on 20, so the right button takes that size off again and leaves 14
    // and 18. Both buttons together then leave the editor, as Enter does.
    host.Press(Button::Right).Release(Button::Right).Sees(":  14 18");
    host.Press().Press(Button::Right).Release().Release(Button::Right).Sees("Create fonts(Y/N)?").Type("y");
    EXPECT_EQ(Run().status, 0);
    EXPECT_THAT(Fonts(), Contains("TRUSI14.FON"));
    EXPECT_THAT(Batch(), HasSubstr("TRUSI18.FON kit\\US.QMF -v3 -k -n"));
}

TEST_F(Menus, TheSizeEditorsCommands) {
    ToSizeEditor().Type("\r").Sees("No point sizes have been selected");
    host.Type("6:24\r").Sees("Sans       :  6:24").Type(":").Sees("-  6-12 14").Type("d7-20\r").Sees("-  6 22 24");
    // A second u takes back the first: the sizes that d7-20 removed return and then go again. At
    // the last typeface there is nothing to undo yet, and a tone says so.
    host.Type("u").Sees("-  6-12 14").Type("u").Sees("-  6 22 24").Key(KEY_END).Type("u");
    Hears({100, 1}).Type("2\r");
    Hears({500, 1}).Type("241\r").Sees("Unable to create desired point size").Type("C").Sees("Bold Serif -  6 22 24");
    host.Type("i").Sees("Bold Serif Outline number 1").Type("i?").Sees("Storage/Size toggle").Type(" ").Key(KEY_UP);
    for (int step = 0; step < 14; ++step)
        host.Key(KEY_CTRL_RIGHT);
    // Insert sets a size and Delete takes it off, so 72 stays for this typeface while 68 comes and
    // goes.
    host.Sees("68  72").Key(KEY_INSERT).Key(KEY_LEFT).Key(KEY_INSERT).Key(KEY_DELETE).Type("\ry");
    EXPECT_EQ(Run().status, 0);
    EXPECT_THAT(Fonts(), ElementsAre("HV060RPN.USP", "HV220RPN.USP", "HV240RPN.USP", "TR720IPN.USP", "TR060BPN.USP",
                                     "TR220BPN.USP", "TR240BPN.USP"));
}

TEST_F(Menus, AFullDiskIsQuestioned) {
    host.freeSpace = 30 * 1024;
    // Size 72 needs 19K of the 30K, and adding 100 brings it to 47K, which raises the question.
    // The answer n goes back to the editor; the second time, one y accepts the shortage and the
    // other makes the fonts.
    ToSizeEditor().Type("72\rs").Sees("free = 30K bytes.   Required = 19K").Type("s100\r\r").Sees("Required = 47K");
    host.Sees("anyway (Y/N)?").Type("n").Sees("ENTER to make fonts").Type("\ryy");
    EXPECT_EQ(Run().status, 0);
}

TEST_F(Menus, EscAsksAtOnceFromEveryStepAndWritesNothing) {
    // The strings stop at different steps, the last one at the question about making the fonts.
    // Answering n to the question about leaving returns to the first menu, from where Leave ends
    // the run.
    for (const char* keys : {"", "\r", "\r\r", "\r\rcu\r", "\r\r\r", "\r\r\r\r", "\r\r\r\r\r", "\r\r\r\r\r9\r\r"}) {
        host.Type(keys).Key(KEY_ESC).Sees("Are you sure").Type("n").Sees("HP Portrait Soft Font");
        Leave();
        EXPECT_EQ(Run().status, 1);
    }
    host.Type("\r").CtrlC();
    EXPECT_EQ(Run().status, 1);
    EXPECT_FALSE(TextScreenUp());
    EXPECT_THAT(FolderContents(), ElementsAre("kit"));
}

TEST_F(Menus, GoingRoundAgainKeepsTheSizes) {
    // The n at the last question goes back to the first menu. There End picks another format, and
    // five Enters lead to the editor, where 9 is still set; the sixth leaves it.
    ToSizeEditor().Type("9\r\rn").Key(KEY_END).Type("\r\r\r\r\r\ry");
    EXPECT_EQ(Run().status, 0);
    EXPECT_THAT(Fonts(), ElementsAre("HVUS9.FON"));
}

TEST_F(Menus, ExistingFontsAreAskedAboutOnce) {
    PutFile("HV090RPN.USP", "old");
    PutFile("HV110RPN.USP", "old");
    // The case without an answer comes first, since 'no list' holds only until a run has written
    // one. Of the sizes 9, 10 and 11, N makes only 10, whose font is not there yet, and y makes
    // all three.
    const struct {
        const char* keys;
        int status;
        std::vector<std::string> fonts;
    } cases[] = {
        {"", 1, {"no list"}}, {"qN", 0, {"HV100RPN.USP"}}, {"y", 0, {"HV090RPN.USP", "HV100RPN.USP", "HV110RPN.USP"}}};
    for (const auto& c : cases) {
        ToSizeEditor().Type("9:11\r\ry");
        host.consoleKeys = c.keys;
        EXPECT_EQ(Run().status, c.status);
        EXPECT_EQ(Fonts(), c.fonts);
    }
}

TEST_F(Menus, TypefacesAreSortedAndUncataloguedOnesMarked) {
    // Outline 0002 has two lines, and the later one, TR B Late, is used. Outline 5 has none and is
    // shown as XX X, below the others.
    PutFile("kit/OTIX.DAT", "0001 TR Z Odd\n0002 TR X Early\n0003 HV R Sans\n0002 TR B Late:5\n0004 TR I Slanted\n");
    PutOutline(4);
    PutOutline(5);
    host.Sees("were not found").Type(" ").Sees("Installation Program  VERSION 1.6");
    ToSizeEditor().Then([] { EXPECT_THAT(ScreenText(), testing::ContainsRegex("HV R.*TR I.*TR B Late.*TR Z.*XX X")); });
    Leave();
    EXPECT_THAT(Run("-b").out, testing::AllOf(HasSubstr("0002 TR B Late\nFACE0002.OLX TR B Late       \n"),
                                              HasSubstr("Outline number 5\n")));
}

TEST_F(Menus, ALongListScrollsWithItsSizes) {
    std::string catalogue;
    for (int id = 1; id <= 30; ++id) {
        PutOutline(id);
        catalogue += Format("%04d %02d R Face\n", id, id);
    }
    PutFile("kit/OTIX.DAT", catalogue);
    // End goes to typeface 30, Page Up to 18 and Up to 17. The list has scrolled by then, and the
    // size must still land on the row of 17.
    ToSizeEditor().Key(KEY_END).Key(KEY_PAGE_UP).Key(KEY_UP).Type("8\r").Sees("17 R Face       :  8");
    host.Type("i").Then([] { EXPECT_THAT(ScreenText(), Not(HasSubstr("Outline number"))); }).Type("\ry");
    Run("-n");
    EXPECT_THAT(Fonts(), ElementsAre("17080RPN.USP"));
}

TEST_F(Menus, WithoutOutlinesOrMapsThereAreDummies) {
    const auto elsewhere = ScopedSetting("OLXDIR", sandbox.Path());
    host.Sees("No outlines could be found");
    Leave();
    EXPECT_EQ(Run().status, 1);

    RemoveFile("kit\\US.QMF");
    RemoveFile("kit\\PC.QMF");
    host.Type(" \r").Sees("Dummy map file").Type("\r").Sees("No symbol sets found").Type(" ").Sees("XX X Dummy Face");
    host.Type("\r\r\r9\r\ry");
    // They make no font, so nothing is written.
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, HasSubstr("\nError: Unable to open input map file.\n"));
    EXPECT_THAT(FolderContents(), ElementsAre("kit"));
}

TEST_F(Menus, AChosenMapThatCannotBeOpenedIsRefused) {
    // The map is deleted only once the editor is reached, when it has already been chosen; gone
    // any earlier, it could not be picked at all.
    ToSizeEditor().Type("9\r").Then([] { RemoveFile("kit\\US.QMF"); }).Type("\ry");
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, HasSubstr("\nError: Unable to open input map file.\n"));
    EXPECT_THAT(FolderContents(), ElementsAre("kit"));
}

// What the batch file would fail at is refused once the menus are done, and so is Esc at the question about fonts that
// exist; an earlier run's files stay as they were.
TEST_F(Menus, ARefusalAfterTheMenusTouchesNoFile) {
    const std::string earlier[] = {"OTIXFNTS.DAT", "OTIXTMP.BAT", "PHASE.ONE"};
    std::filesystem::create_directory("elsewhere");
    const struct {
        const char *flags, *outlines, *message;
        std::function<void(Menus&)> steps;
    } cases[] = {
        {"", "", "\nError: Map file 'kit\\US.QMF' gives no character.\n",
         [](Menus& menus) {
             PutFile("kit/US.QMF", "0U: ASCII\n");
             menus.ToSizeEditor().Type("9\r\ry");
         }},
        {"", "", "Error: Unable to read outline file 'kit\\FACE0003.OLX'.\n",
         [](Menus& menus) {
             menus.ToSizeEditor().Type("9\r").Then([] { RemoveFile("kit\\FACE0003.OLX"); }).Type("\ry");
         }},
        {"", "elsewhere", "Error: Unable to read outline file 'elsewhere\\XXXX0000.OLX'.\n",
         [](Menus& menus) {
             menus.host.Sees("No outlines could be found").Type(" ");
             menus.ToSizeEditor().Type("9\r\ry");
         }},
        {"-fnodir", "", "Error: Folder 'nodir' for the fonts does not exist.\n",
         [](Menus& menus) { menus.ToSizeEditor().Type("9\r\ry"); }},
        {"", "", "Overwrite all files with new font files (Y/N)?\n",
         [](Menus& menus) {
             PutFile("HV090RPN.USP", "old");
             menus.ToSizeEditor().Type("9\r\ry");
         }},
    };
    for (const auto& c : cases) {
        const auto outlineFolder = ScopedSetting("OLXDIR", c.outlines);
        for (const std::string& name : earlier)
            PutFile(name, "of an earlier run");
        c.steps(*this);
        // The folder is listed after the steps because some of them put files down themselves.
        const std::vector<std::string> before = FolderContents();
        const Outcome outcome = Run(c.flags);
        EXPECT_EQ(outcome.status, 1) << c.message;
        EXPECT_THAT(outcome.out + outcome.err, HasSubstr(c.message));
        for (const std::string& name : earlier)
            EXPECT_EQ(FileText(name), "of an earlier run") << c.message << ' ' << name;
        EXPECT_EQ(FolderContents(), before) << c.message;
        // One case empties the map and another deletes the outline, so both are restored for the
        // next. HV090RPN.USP is not removed, so the case that puts it there has to stay last.
        PutFile("kit/US.QMF", "0U: ASCII\n65 65\n66 70\n");
        PutOutline(3);
    }
}

TEST_F(Menus, AMapOfTooManyPairsIsRefused) {
    std::string map = "0U\n";
    // All 257 pairs name the same slot, so it is the number of pairs that is limited, repeated
    // ones included.
    for (int pair = 0; pair < 257; ++pair)
        map += "65 65\n";
    PutFile("kit/US.QMF", map);
    ToSizeEditor().Type("9\r\ry");
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, HasSubstr("Maximum character count exceeded in 'kit\\US.QMF'"));
}

TEST_F(Menus, AMapWithANumberTooLongToReadIsRefused) {
    // The 450 zeros in front leave the value at 66; it is the length of the number that gets the
    // map refused.
    PutFile("kit/US.QMF", "0U\n65 " + std::string(450, '0') + "66\n");
    ToSizeEditor().Type("9\r\ry");
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, HasSubstr("\nError: Map file 'kit\\US.QMF' holds a number too long to read.\n"));
    EXPECT_FALSE(FileExists("PHASE.ONE"));
}

TEST_F(Menus, AMonochromeAdapterGetsItsOwnAttributesAndMinusMNoMouse) {
    for (const auto& [adapter, title] : {std::pair("vga", 0x17), {"mda", 0x70}}) {
        const auto setting = ScopedSetting("KV_ADAPTER", adapter);
        // With -m this click must have no effect: the first menu is still there afterwards.
        host.ClickOn("KV LQ").Sees("HP Portrait Soft Font");
        host.Then([title = title] { EXPECT_EQ(CurrentTextScreen().rows[0][40].attribute, title); });
        Leave();
        Run("-m");
    }
}

}  // namespace
