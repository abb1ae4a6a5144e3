/*
 * Takes fonts through loading, saving, merging and starting up, and compares the files and the
 * live font with what went in. Load and SaveAs just queue keys; Edit plays them, so files are read
 * after it returns and the working font is looked at inside Then. The editor keeps its font in a
 * work file that is gone after a normal end, which is why the folder listings name the user's
 * files alone. Two tests fork an editor and kill it at ever later file operations to see what work
 * file stays behind.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_commands.h"
#include "editor/font/font_format.h"
#include "editor/font/measures.h"
#include "editor/shell/life_cycle.h"
#include "fontfiles/formats/soft_char.h"
#include "platform/format.h"
#include "tests/editor/editor_fixture.h"

namespace {

using testing::ElementsAre;

// Insert does not replace, so the changes win over the sample's characters of the same code.
PictureFont SampleWith(PictureFont changes) {
    changes.insert(SampleFont().begin(), SampleFont().end());
    return changes;
}

struct FontFiles : EditorTest {
    ScriptedHost& Load(const std::string& name) { return host.Type("fl" + name + "\r"); }
    ScriptedHost& SaveAs(const std::string& name) { return host.Type("fs" + name + "\r"); }

    void ExpectFont(const std::string& name, const PictureFont& font) {
        // Copies the name and the font, which are often temporaries that are gone when the step
        // runs.
        host.Then([=] {
            EXPECT_EQ(WorkingFont().name, name);
            EXPECT_EQ(DrawnFont(), font);
        });
    }

    static PictureFont Saved(const std::string& name) { return ReadPictureFont(FileBytes(name)); }
    static SoftFontFile SavedSoft(const std::string& name) { return ReadSoftFont(FileBytes(name)); }

    // Runs the editor: one dot drawn and saved as drawn.fon, while the work file bears its mark.
    void DrawOneDotAndSaveInTheMarkedWorkFile() {
        ClickPixel({20, 5});
        SaveAs("drawn");
        PictureFont drawn;
        // A reference is enough here, because Edit plays the step before this function returns.
        host.Then([&] {
            EXPECT_TRUE(FileText("glyd.$$$").starts_with("Working font"));
            drawn = DrawnFont();
        });
        Edit();
        EXPECT_EQ(drawn.size(), 1);
        EXPECT_EQ(Saved("drawn.fon"), drawn);
    }
};

TEST_F(FontFiles, ASoftFontSurvivesEveryRoadAlsoWithACharacterTooLargeToEdit) {
    // Picks the awkward cases: a bare advance, a picture too large for a window, one wholly below
    // the baseline, and codes above 127.
    const PictureFont font = SampleWith({{'C', {.advance = 7}},
                                         {'W', NoisePicture({900, 700})},
                                         {'_', {6, -1, -19, {"#.####", "######"}}},
                                         {200, {3, 0, 40, {"#"}}},
                                         {255, {.advance = 5}}});
    // The agreement answers the question about changing the format, which does not come up when a
    // soft font is saved as one of its own kind. Code 87 is the 'W', which an HP save lists.
    const auto save = [&](const std::string& name, const char* agreement) {
        SaveAs(name).Type(agreement);
        if (!name.ends_with("fon"))
            host.Sees("The following characters").Sees("87").Type("\r");
    };
    const auto load = [&](const std::string& name) { Load(name).Sees("too large").Type(" "); };
    for (const auto& [extension, orientation] :
         {std::pair{".usp", ORIENTATION_PORTRAIT}, {".usl", ORIENTATION_LANDSCAPE}}) {
        const std::string soft = extension;
        PutFile("in" + soft, SoftFontBytes(font, orientation));
        load("in" + soft);
        save("direct" + soft, "");
        save("house" + soft + ".fon", "y");
        load("house" + soft + ".fon");
        save("back" + soft, "y");
    }
    Edit();
    for (const char* name : {"direct.usp", "house.usp.fon", "back.usp", "direct.usl", "house.usl.fon", "back.usl"})
        EXPECT_EQ(Saved(name), font) << name;
    // The house font in between was saved under a .fon name; the extension .usl makes the result
    // landscape again.
    EXPECT_EQ(SavedSoft("back.usl").header.orientation, ORIENTATION_LANDSCAPE);
}

TEST_F(FontFiles, AHouseFontIsSavedByteForByte) {
    SaveAs("copy");
    Edit();
    EXPECT_EQ(FileBytes("copy.fon"), FileBytes("test.fon"));
    EXPECT_THAT(FolderContents(), ElementsAre("copy.fon", "test.fon"));
}

TEST_F(FontFiles, ASoftFontKeepsItsAttributesAndExtrasThroughAMerge) {
    SoftFontHeader header{.size = 66,
                          .baseline = 16,
                          .cellWidth = 12,
                          .cellHeight = 24,
                          .spacing = SPACING_PROPORTIONAL,
                          .symbolSet = 21,
                          .pitch = 45,
                          .height = 166,
                          .style = 1,
                          .strokeWeight = -3,
                          .typeface = 200,
                          .serifStyle = 4,
                          .underlineDistance = 250,
                          .underlineHeight = 3,
                          .textHeight = 180,
                          .textWidth = 77,
                          .heightExtended = 170,
                          .extras = {{1, 2}, "(c)\a me\xF0" + std::string(140, '!')}};
    SoftChar a = MakeSoftChar(CharOfPicture(NoisePicture({10, 10})), ORIENTATION_PORTRAIT);
    a.descriptor.leftOffset = 2;
    Bytes file;
    WriteSoftHeader(file, header);
    WriteSoftChar(file, 'A', a);
    PutFile("in.usp", file);
    PutFile("other.usl", SoftFontBytes(SampleFont(), ORIENTATION_LANDSCAPE, "Other"));
    // The range begins at 'z', beyond the last character of the other font, so the merge adds
    // nothing, and the other font's name and orientation must not get into the header.
    host.Type("fmother.usl\rz\r\r\r");
    SaveAs("out");
    host.Then(
        [] { EXPECT_EQ(std::pair(WorkingFont().Slot().blankTop, WorkingFont().Slot().blankBottom), std::pair(7, 8)); });
    Edit({"in.usp", "A"});

    // These are the fields that a save may change. The pitch is in quarter dots and comes down to
    // whole ones: 45 is 11 dots and a quarter, so 44. The name becomes that of the file. The
    // remark loses its control character and the 0xF0, and is cut to 134 characters.
    header.pitch = 44;
    header.name = "out.usp         ";
    header.extras.trailingBytes = "(c) me" + std::string(128, '!');
    EXPECT_EQ(SavedSoft("out.usp").header, header);
    EXPECT_EQ(SavedSoft("out.usp").chars['A'], a);
}

TEST_F(FontFiles, TheSeriesIIGetsControlCodesAndWidenedRows) {
    const PictureFont font = SampleWith({{5, SampleFont().at('x')}, {'W', NoisePicture({233, 233})}});
    PutFile("test.fon", HouseFontBytes(font));
    // The question about codes 00 to 31 gets Esc here, yes for the landscape file and no for the
    // last one. Esc counts as yes: both of the first two files hold code 5.
    SaveAs("two.usp").Type("y").Sees("00 to 31").Type("\x1b");
    SaveAs("two.usl").Type("yy");
    SaveAs("plus.usp").Type("yn").Sees("The following characters").Type("\r");
    Edit();

    const SoftFontFile portrait = SavedSoft("two.usp"), landscape = SavedSoft("two.usl"), plus = SavedSoft("plus.usp");
    EXPECT_EQ(Saved("two.usp"), font);
    EXPECT_EQ(Saved("two.usl"), font);
    EXPECT_EQ(portrait.header.fontType, FONT_TYPE_ALL_CODES);
    // A row of 233 dots takes 30 bytes. Portrait goes to 249 dots, the smallest width that takes
    // 32, and landscape to the full 256. The cell grows by the same 16 dots, and the added columns
    // are blank, since the fonts read back equal.
    EXPECT_EQ(portrait.chars['W']->raster.size, (Size{249, 233}));
    EXPECT_EQ(portrait.header.cellWidth, plus.header.cellWidth + 16);
    EXPECT_EQ(landscape.chars['W']->raster.size, (Size{256, 233}));
    EXPECT_EQ(landscape.header.cellHeight, 256);
    EXPECT_EQ(plus.header.cellHeight, 240);
    EXPECT_EQ(plus.header.fontType, FONT_TYPE_7_BIT);
    EXPECT_FALSE(plus.chars[5]);
}

TEST_F(FontFiles, AnHpSaveAsksAboutSpacingAndLendsTheSpaceAnAdvance) {
    Bytes file;
    // The header claims fixed spacing and 7-bit codes, which the advances of 10 and 20 and the
    // code 130 contradict, so the save has something to ask about.
    WriteSoftHeader(file, {.spacing = SPACING_FIXED, .symbolSet = SYMBOL_SET_7_BIT});
    WriteSoftChar(file, 'A', MakeSoftChar(CharOfPicture({10, -1, 0, {"#"}}), ORIENTATION_PORTRAIT));
    WriteSoftChar(file, 130, MakeSoftChar(CharOfPicture({20, 0, 0, {"#"}}), ORIENTATION_PORTRAIT));
    PutFile("in.usp", file);
    SaveAs("out").Sees("Characters in the").Type("n").Sees("65(A) has").Type("y").Sees("128").Type(" ");
    // The space is lent its advance for the file alone; the working font keeps 0.
    host.Then([] { EXPECT_EQ(WorkingFont().Table()[' '].advance, 0); });
    Edit({"in.usp", "A"});
    const SoftFontHeader header = SavedSoft("out.usp").header;
    // A pitch of 60 quarter dots is 15 dots, halfway between the two advances.
    EXPECT_EQ(std::tuple(header.pitch, header.spacing, header.symbolSet, header.fontType),
              std::tuple(60, SPACING_PROPORTIONAL, SYMBOL_SET_ROMAN_8, FONT_TYPE_8_BIT));
}

TEST_F(FontFiles, ARefusedSaveLeavesTheTargetAndTheFontModified) {
    // Ink in the space and an advance of 9000 give two separate grounds for a refusal, met in that
    // order as one more question is answered with yes.
    PutFile("test.fon", HouseFontBytes(SampleWith({{' ', SampleFont().at('x')}, {'C', {9000, 0, 0, {"#"}}}})));
    PutFile("old.usp", "old");
    ClickPixel({1, 0});
    SaveAs("old.usp").Type("yy").Sees("Ink is defined").Type("n");
    SaveAs("old.usp").Type("yyy").Sees("67 is too wide").Type(" ");
    // Lowered in a step, so that the two saves before it still have room and fail for their own
    // reasons.
    host.Then([&] { host.freeSpace = 10; });
    SaveAs("old.usp").Type("y").Sees("You need").Type(" \x1b");
    host.Then([] { EXPECT_TRUE(WorkingFont().modified); });
    Edit();
    EXPECT_EQ(FileText("old.usp"), "old");
}

TEST_F(FontFiles, ACharacterThatNoFontCanHoldIsNotTakenForAFullDisk) {
    // Band 127 is the highest that a character can begin in, and ends 1016 rows above the baseline.
    host.Then([] { ShiftBaseline(1017, *EditBuffers()[0]); });
    const struct { std::string command, then; } cases[] = {{"cs", ""}, {"fs", ""}, {"fly", ""}, {"se", "use Quit"}};
    for (const auto& c : cases) {
        host.Type(c.command).Sees("lies too far").Type(" ");
        if (!c.then.empty())
            host.Sees(c.then);
        host.Then([&] {
            // Matches "Disk" as well as "disk". A full disk must not be blamed, and the drawing
            // must stay marked as unsaved.
            EXPECT_FALSE(FindText("isk")) << c.command << '\n' << ScreenText();
            EXPECT_TRUE(EditBuffers()[0]->modified);
        });
        if (!c.then.empty())
            host.Type(" ");
    }
    host.Then([] { ShiftBaseline(-1, *EditBuffers()[0]); }).Type("cs");
    host.Then([] { EXPECT_FALSE(EditBuffers()[0]->modified); });
    Edit();
    // Storing the character reached the working font but not this file.
    EXPECT_EQ(Saved("test.fon"), SampleFont());
}

TEST_F(FontFiles, TheFormatFollowsTheNameWithTheUsersLeave) {
    // Refusing the change writes a house font under an HP name, so loading it again brings a
    // warning.
    SaveAs("kept.usp").Sees("OK to change").Type("n");
    Load("kept.usp").Sees("with an HP extension").Type(" ");
    ExpectFont("kept.usp", SampleFont());
    Load("nul").Sees("Editing new font");
    SaveAs("bare.");
    host.Then([] {
        // Case does not matter, the last dot counts, a final L means landscape, and a dot in a
        // folder name is no extension.
        const std::pair<const char*, FontFormat> cases[] = {{"x.FON", FontFormat::House},
                                                            {"x.abl", FontFormat::HpLandscape},
                                                            {"x.ab", FontFormat::HpPortrait},
                                                            {"v1.2.fon", FontFormat::House},
                                                            {"a.fon\\x", FontFormat::None}};
        for (const auto& [name, format] : cases)
            EXPECT_EQ(FormatFromExtension(name), format) << name;
        EXPECT_EQ(FontHeightPoints(WorkingFont().set.hp), 12);
        EXPECT_EQ(WorkingFont().set.hp.symbolSet, 244);
    });
    Edit();
    // A font without characters is just the header and the end mark.
    EXPECT_EQ(FileBytes("bare"), [] {
        Bytes empty;
        WriteHouseHeader(empty, {.blankTop = 7, .blankBottom = 7}, {});
        empty.push_back(HOUSE_END_MARK);
        return empty;
    }());
}

TEST_F(FontFiles, ANameThatEndsInADotHasNoExtension) {
    const PictureFont other = {{'A', SampleFont().at('B')}};
    // A plain name gets .fon added, as in the other tests; the dot at the end prevents that, and
    // the file is found without it. What the file holds then decides the format.
    PutFile("x", SoftFontBytes(SampleFont()));
    PutFile("plain", HouseFontBytes(other));
    host.Then([] { EXPECT_EQ(WorkingFont().format, FontFormat::HpPortrait); });
    ExpectFont("x.", SampleFont());
    Load("plain.").Sees("is Kestrevon font with").Type(" ");
    ExpectFont("plain.", other);
    Edit({"x.", "A"});
}

TEST_F(FontFiles, LoadingOffersToSaveAndAsksAgainForWhatIsNoFont) {
    PutFile("text.fon", "text");
    PutFile("soft.fon", SoftFontBytes({{'A', SampleFont().at('B')}}));
    ClickPixel({1, 0});
    host.Type("fl").Sees("Changes have been").Type("\x1b");
    // Declining to save is not enough to lose the drawing: the bad file is found out before the
    // old font is given up, and Esc leads back to it.
    host.Type("flntext\r").Sees("text.fon is not a valid").Type("\x1b");
    host.Then([] { EXPECT_NE(Drawn('A'), SampleFont().at('A')); });
    // This time yes and Enter save under the old name first, which the last line checks on disk.
    host.Type("fly\rsoft\r").Sees("is HP Soft font").Type(" ");
    ExpectFont("soft.fon", {{'A', SampleFont().at('B')}});
    Edit();
    EXPECT_EQ(Saved("test.fon")['A'].rows.back(), "##....#");
}

TEST_F(FontFiles, OlderVersionsAreConvertedOrLeaveABlankFont) {
    const PictureFont font = SampleWith({{'W', NoisePicture({20, 50})}, {'_', {6, -1, -19, {"#.####"}}}});
    for (const int version : {1, 2, 3}) {
        PutFile(Format("v%d.fon", version), HouseFontBytes(font, version));
        Load(Format("v%d", version)).Sees("not compatible").Type(" ");
        SaveAs(Format("new%d", version));
    }
    // Esc at the conversion gives a blank font without a name, not the one that was loaded before.
    Load("v1").Type("\x1b");
    ExpectFont("", {});
    Edit();
    for (const char* name : {"new1.fon", "new2.fon", "new3.fon"}) {
        EXPECT_EQ(Saved(name), font) << name;
        const HouseHeader header = ReadHouseHeader(FileBytes(name))->header;
        EXPECT_EQ(std::tuple(header.version, header.passes, header.blankTop, header.blankBottom),
                  std::tuple(4, 1, 7, 4));
    }
}

TEST_F(FontFiles, ACutFontIsReportedAndLeavesABlankFontWithoutAName) {
    // Three bytes short, so that reading starts well and fails at the end. A merge then leaves the
    // working font as it was, while a load has already replaced it and ends with a blank one.
    const auto cut = [](const Bytes& file) { return Bytes(file.begin(), file.end() - 3); };
    PutFile("cut.fon", cut(HouseFontBytes(SampleFont())));
    PutFile("cut.usp", cut(SoftFontBytes(SampleFont())));
    host.Type("fmcut\r\r\r").Sees("Disk read error").Type(" ");
    ExpectFont("test.fon", SampleFont());
    Load("cut").Sees("Disk read error").Type(" ").Sees("Editing new font");
    ExpectFont("", {});
    // Brings back a sound font, so that the second cut file also has something to replace.
    Load("test");
    Load("cut.usp").Sees("can't read SoftFont").Type("  ");
    ExpectFont("", {});
    Edit();
}

TEST_F(FontFiles, TheWorkFileGoesWhereThereIsRoomAndSparesAnotherEditors) {
    // Stands for another editor's work file: it is still open during the run, and its text lacks
    // the mark. The editor has to move on to glyd1.$$$ and leave this one alone.
    File others("glyd.$$$", OpenMode::Work);
    ASSERT_TRUE(others.WriteAt(0, AsBytes("other")));
    host.Then([&] {
        EXPECT_TRUE(FileText("glyd1.$$$").starts_with("Working fontby Kestrevon"));
        host.freeSpace = 100;
    });
    Load("test").Sees("You need").Type("\x1b").Sees("Was not able").Type(" ");
    ExpectFont("", {});
    Edit();
    EXPECT_EQ(FileText("glyd.$$$"), "other");
    EXPECT_THAT(FolderContents(), ElementsAre("glyd.$$$", "test.fon"));
}

TEST_F(FontFiles, AFontThatIsOnlyNamedLikeTheWorkFileIsNeitherTakenNorEdited) {
    const Bytes font = SoftFontBytes(SampleFont());
    PutFile("glyd.$$$", font);
    // For the start with /c, which names no font itself and so has to take this one.
    PutFile("glyd.cfg", ConfigWith("FONT FILE glyd.$$$\n"));
    host.Then([] { EXPECT_TRUE(FileText("glyd1.$$$").starts_with("Working fontby Kestrevon")); });
    Load("n").Type("glyd.$$$\r").Sees("glyd.$$$ is a work file of").Type("\x1b");
    ExpectFont("test.fon", SampleFont());
    Edit();
    for (const Arguments& startUp : {Arguments{"glyd.$$$", "A"}, Arguments{"/c"}}) {
        host.Sees("glyd.$$$ is a work file of").Type("\r").Sees("Editing new font");
        host.Then([] { EXPECT_FALSE(FindText("Enter file name")) << "Enter takes the blank font"; });
        ExpectFont("", {});
        Edit(startUp);
    }
    EXPECT_EQ(FileBytes("glyd.$$$"), font);
    EXPECT_THAT(FolderContents(), ElementsAre("glyd.$$$", "glyd.cfg", "test.fon"));
}

TEST_F(FontFiles, AWorkFileLeftBehindIsTakenOverAndEveryWorkFileBearsTheMark) {
    // Begins with the mark but goes on differently, so the longer text checked below proves that
    // the file was written anew.
    PutFile("glyd.$$$", "Working font, left by a run that was cut short");
    host.Then([] { EXPECT_TRUE(FileText("glyd.$$$").starts_with("Working fontby Kestrevon")); });
    Load("nul").Sees("Editing new font");
    DrawOneDotAndSaveInTheMarkedWorkFile();
    EXPECT_THAT(FolderContents(), ElementsAre("drawn.fon", "test.fon"));
}

TEST_F(FontFiles, AWorkFileMadeForTheFirstCharacterKeepsItsMarkAhead) {
    host.Then([&] { host.freeSpace = 100; });
    Load("test").Sees("You need").Type("\x1b").Sees("Was not able").Type(" ");
    host.Then([&] {
        // No work file exists here, so drawing the first dot has to make one, and its mark must
        // come before the character's data.
        EXPECT_FALSE(std::filesystem::exists("glyd.$$$"));
        host.freeSpace = INT32_MAX;
    });
    DrawOneDotAndSaveInTheMarkedWorkFile();
}

// An editor killed at any moment while it makes its work file leaves none, or one that the next editor takes over.
TEST(WorkingFile, BearsItsMarkFromTheMomentItHasAName) {
    Sandbox sandbox;
    // Kills the child one file operation later each time. The first child that gets through has no
    // moment left to try, and the loop ends after its round.
    for (int moment = 1;; ++moment) {
        const pid_t child = fork();
        if (child == 0) {
            ScriptedHost host;
            host.Meddle(Operation::File, moment, [] { std::raise(SIGKILL); });
            const bool made = InitWorkingFont(0) && CreateWorkingFile();
            // Ends the child without running destructors, as it has inherited the sandbox that the
            // parent still needs.
            std::_Exit(made ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(InitWorkingFont(0) && CreateWorkingFile());
        // Getting this name, and not glyd1.$$$, shows that whatever the child left was taken over.
        EXPECT_EQ(WorkingFont().Slot().file.Name(), "c:glyd.$$$") << moment;
        // The next child must start in an empty folder.
        RemoveWorkingFont();
        EXPECT_THAT(FolderContents(), ElementsAre()) << moment;
        if (!WIFSIGNALED(status))
            break;
    }
}

// An editor killed at any moment while it copies a font into its work file, as it is or converted, leaves none, or one
// that the next editor takes over.
TEST(WorkingFile, BearsItsMarkWhileAFontIsCopiedIntoIt) {
    Sandbox sandbox;
    PutFile("test.fon", HouseFontBytes(SampleFont()));
    PutFile("test.usp", SoftFontBytes(SampleFont()));
    for (const char* font : {"test.fon", "test.usp"})
        for (int moment = 1;; ++moment) {
            const pid_t child = fork();
            if (child == 0) {
                ScriptedHost host;
                host.Meddle(Operation::File, moment, [] { std::raise(SIGKILL); });
                host.Idle(1).Then([] { ExitProgram(0); });
                std::_Exit(RunEntry(EditorMain, {font, "A"}).status);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // The folder is not cleared between rounds, so each child meets what the one before it
            // left. A second name would mean that the leftover was not recognised.
            EXPECT_FALSE(std::filesystem::exists("glyd1.$$$")) << font << ' ' << moment;
            EXPECT_TRUE(!std::filesystem::exists("glyd.$$$") || FileText("glyd.$$$").starts_with("Working font"))
                << font << ' ' << moment;
            if (!WIFSIGNALED(status)) {
                EXPECT_EQ(WEXITSTATUS(status), 0) << font;
                // The undisturbed run also clears away the last leftover, so the second font
                // starts clean.
                EXPECT_THAT(FolderContents(), ElementsAre("test.fon", "test.usp")) << font;
                break;
            }
        }
}

TEST_F(FontFiles, NoPromptWritesOverTheEditorsOwnFiles) {
    const auto refused = [&](const std::string& command, const std::string& name) -> ScriptedHost& {
        return host.Type(command + name + "\r").Sees("a work file").Type("\x1b");
    };
    // Points at a file that does not exist until the editor runs, so the name has to be followed
    // when the save is asked for.
    std::filesystem::create_symlink("glyd.$$$", "link.fon");
    for (const char* name : {"glyd.$$$", "GLYD.$$$", ".\\glyd.$$$.", "link.fon", "undoglyd.tmp", "UndoGlyd.TMP"})
        refused("fs", name);
    refused("fwA\r\r", "Glyd.$$$");
    // A range writes several files, so after the refusal there is a rest to cancel.
    refused("fwA\rB\r", "undoglyd.tmp").Sees("Cancel rest?").Type("y");
    refused("sw", "glyd.$$$");
    host.Type("fsglyd.$$$\r").Sees("Try another name").Type("copy\r");
    host.Then([] {
        EXPECT_TRUE(FileText("glyd.$$$").starts_with("Working font"));
        EXPECT_EQ(DrawnFont(), SampleFont());
    });
    Edit();
    EXPECT_EQ(FileBytes("copy.fon"), FileBytes("test.fon"));
    EXPECT_THAT(FolderContents(), ElementsAre("copy.fon", "link.fon", "test.fon"));

    std::filesystem::create_directory("work");
    // Drive D is mapped to the folder, and /dd puts the work file there. It must be recognised by
    // its drive name and by its full path.
    const auto drive = ScopedSetting("KV_DRIVE_D", sandbox.Path("work"));
    for (const std::string& name :
         {std::string("d:glyd.$$$"), std::string("D:\\GLYD.$$$"), sandbox.Path("work/Glyd.$$$")})
        refused("fs", name);
    Edit({"test.fon", "A", "/dd"});
    EXPECT_THAT(FolderContents("work"), ElementsAre());
}

TEST_F(FontFiles, WithoutAWorkFileInTheFolderTmpServesOrTheUserIsTold) {
    // A folder has taken the work file's name, and TMP names one that does not exist yet, so at
    // first neither place will do. Renaming the other folder makes TMP valid while the editor
    // runs, and the next load must use it.
    std::filesystem::create_directory("glyd.$$$");
    std::filesystem::create_directory("elsewhere");
    const auto missing = ScopedSetting("TMP", "missing");
    host.Sees("No working file").Type(" ").Sees("Was not able").Type(" ");
    ExpectFont("", {});
    host.Then([] { std::filesystem::rename("elsewhere", "missing"); });
    Load("test");
    ExpectFont("test.fon", SampleFont());
    Edit();
    EXPECT_THAT(FolderContents("missing"), ElementsAre());
}

TEST_F(FontFiles, AMergeCopiesWhatTheSourceDefinesAndSparesTheRest) {
    const CharPicture block = NoisePicture({12, 30}), gap{.advance = 11};
    PutFile("source.fon", HouseFontBytes({{'a', block}, {'c', gap}, {'z', block}}));
    PutFile("source.usl", SoftFontBytes({{' ', gap}, {'x', block}}, ORIENTATION_LANDSCAPE));
    ClickPixel({1, 0});
    // The end 'A' lies before 'a' and is refused. Then 'a' to 'd' go to 64: 'a' becomes '@', 'c'
    // becomes 'B', and 'b', which the source lacks, leaves the dotted 'A' alone. With 253 as the
    // target 'a' and 'c' land on 253 and 255, and 'z' would be 278, past the last code, so it is
    // dropped.
    host.Type("fmsource\ra\rA\r").Sees("ILLEGAL").Type("d\r64\r");
    host.Type("fmsource\ra\rz\r253\r");
    host.Type("fmsource.usl\r\r\r");
    CharPicture dotted = SampleFont().at('A');
    dotted.rows.back()[1] = '#';
    ExpectFont(
        "test.fon",
        SampleWith({{' ', gap}, {'@', block}, {'A', dotted}, {'B', gap}, {'x', block}, {253, block}, {255, gap}}));
    // Now 'a' does land on 'A', which is open with an unsaved dot, so both its buffer and its
    // window must show the new picture.
    host.Type("fmsource\ra\r\rA\r");
    host.Then([&] {
        EXPECT_EQ(Drawn('A'), block);
        EXPECT_EQ(WorkingFont().Slot().highestBand, 4);
        EXPECT_TRUE(WorkingFont().modified);
        ExpectWindowsAsRedrawn();
    });
    Edit();
}

}  // namespace
