// Undo, across everything else that can happen to a character.
#include "fontfiles/formats/tiff.h"
#include "platform/files.h"
#include "tests/editor/block_session.h"
#include "tests/support/failures.h"

namespace {

// The erased row also held the only ink in the third column, so what is left is one column
// narrower as well.
const Ink WITHOUT_TOP{{"#.", "##", "#."}};

struct UndoTest : testing::Test, BlockSession {
    BlockSession& EraseTop() { return Type("ee").Span({0, 3}, {2, 3}); }
    BlockSession& MemoryRunsOut() {
        // A step rather than a call, so that memory fails from this place in the script on and not
        // while the session starts.
        return Then([this] { host.FailFrom(Operation::Allocation, 1); });
    }
};

auto UndoFileExists(bool exists) {
    return [=] { EXPECT_EQ(std::filesystem::exists("undoglyd.tmp"), exists); };
}

TEST_F(UndoTest, FirstStrokeOnABlankBitmapGoesAndComesBack) {
    Type("cmZ\reb").Span({20, 1}, {21, 1});
    ChooseUndo().Shows({}).IsModified(false).Then([] { EXPECT_FALSE(CurrentBuffer().HasInk()); });
    ChooseUndo().Shows({{"##"}, {20, 1}});
    Play();
}

TEST_F(UndoTest, WorksOnTheCharacterChangedLastWhicheverWindowIsCurrent) {
    // 'B' was changed after 'A', and the undo belongs to the latest change, so it reaches 'B' and
    // leaves the top row of 'A' erased.
    EraseTop().Type("\tcvB\rmb1\r0\r\t").ChooseUndo().Shows(WITHOUT_TOP);
    Type("\t").Shows({{"##", ".#"}});
    Play();
}

TEST(Undo, IsDroppedWithTheCharacter) {
    const struct {
        const char *name, *keys;
    } cases[] = {
        {"changes forgotten", "cfy"}, {"another character", "cmB\r"},   {"merged into an open one", "\tcvB\r\tcmB\r"},
        {"windows closed", "wcywcy"}, {"font loaded", "flntest.fon\r"}, {"shifted out of the bitmap", "ce0\r900\ro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlockSession s;
        s.Type("mb1\r1\r").Type(c.keys).ChooseUndo().Dismiss("No changes to undo");
        s.Play();
    }
}

TEST_F(UndoTest, AfterASaveWhatComesBackHasToBeSavedAgain) {
    EraseTop().Type("cs").IsModified(false).ChooseUndo().Shows(LETTER_F).IsModified(true);
    // The save put the erased form into the font. Only if the undo counts as a change is the full
    // letter stored on leaving for 'B' and found again on return.
    Type("cmB\rcmA\r").Shows(LETTER_F);
    Play();
}

TEST_F(UndoTest, RedoOfASavedChangeIsUnsavedOnceTheUndoWasSaved) {
    // The second save stored the full letter, so the redone erasure differs from the font although
    // it had been saved once.
    EraseTop().Type("cs").ChooseUndo().Type("cs").ChooseUndo().Shows(WITHOUT_TOP).IsModified(true);
    Play();
}

TEST_F(UndoTest, SurvivesShiftingAndResizingInPlace) {
    EraseTop().Type("ce5\r-7\r").ChooseUndo().Shows(LETTER_F).ChooseUndo();
    Type("cc100\r90\r").ChooseUndo().Shows(LETTER_F).ChooseUndo();
    Type("cc8\r5\r").ChooseUndo().Shows(LETTER_F).ChooseUndo().Shows(WITHOUT_TOP);
    Play();
}

TEST_F(UndoTest, FollowsInkThatAResizeRenumbers) {
    // Without its left column the letter begins at x = 1, which the resize renumbers to 0. The
    // saved ink has to move along, so its left column comes back at x = -1.
    Type("ee").Span({0, 0}, {0, 3}).Type("cc64\r64\r").Shows({{"##", "..", "#."}, {0, 1}});
    ChooseUndo().Shows({LETTER_F.rows, {-1, 0}});
    Play();
}

TEST_F(UndoTest, BringsBackOnlyWhatStillLiesInTheBitmap) {
    Type("cc8\r6\ree").Span({0, 3}, {2, 3}).Type("ce2\r6\r").Shows(WITHOUT_TOP);
    // The shift has put the place of the top row outside the bitmap, so the undo brings back
    // nothing visible, and the ink rectangle must not reach up to that row.
    ChooseUndo().Shows(WITHOUT_TOP).IsModified(true).Then([] { EXPECT_EQ(CurrentBuffer().ink, (Rect{0, 1, 0, 2})); });
    Play();
}

TEST_F(UndoTest, IsDroppedWhenTheBitmapBecomesSmallerThanTheSavedInk) {
    // Three rows hold the present ink but not the four of the saved letter.
    EraseTop().Type("cc8\r3\r").ChooseUndo().Dismiss("No changes to undo").Shows(WITHOUT_TOP);
    Play();
}

TEST_F(UndoTest, VerticalShiftIsUndoneAfterAResize) {
    Type("mv20\rcc8\r6\r").ChooseUndo().Shows(LETTER_F);
    Play();
}

TEST_F(UndoTest, GoesThroughAFileWhenMemoryIsShort) {
    MemoryRunsOut();
    EraseTop()
        .Then(UndoFileExists(true))
        .ChooseUndo()
        .Shows(LETTER_F)
        .ChooseUndo()
        .Shows(WITHOUT_TOP)
        .ChooseUndo()
        .Shows(LETTER_F);
    Play();
    UndoFileExists(false)();
}

TEST_F(UndoTest, SparesAFileOfTheSameName) {
    PutFile("undoglyd.tmp", "a picture");
    MemoryRunsOut();
    EraseTop().Then([] { EXPECT_TRUE(std::filesystem::exists("undoglyd1.tmp")); }).ChooseUndo().Shows(LETTER_F);
    Play();
    EXPECT_EQ(FileText("undoglyd.tmp"), "a picture");
    EXPECT_FALSE(std::filesystem::exists("undoglyd1.tmp"));
}

// What a run that was cut short leaves is a TIFF to any reader, and known for an undo file by the mark after it.
TEST_F(UndoTest, AFileThatAnEndedRunLeftIsTakenOverAndAPictureWithoutTheMarkIsSpared) {
    Bytes left;
    {
        BlockSession ended;
        ended.Then([&] { ended.host.FailFrom(Operation::Allocation, 1); });
        // The file is gone once a session has ended, so its bytes are taken while this one still
        // runs.
        ended.Type("ee").Span({0, 3}, {2, 3}).Then([&] { left = FileBytes("undoglyd.tmp"); });
        ended.Play();
    }
    TiffInfo tiff = TiffOpen(left);
    ASSERT_EQ(tiff.status, TiffStatus::Readable);
    EXPECT_EQ(tiff.size, (Size{3, 4}));
    ASSERT_TRUE(AsText(left).ends_with("Undo file of GLYD"));
    // The mark is 17 characters long. What remains without it is an ordinary picture, which has to
    // be spared.
    const Bytes picture(left.begin(), left.end() - 17);
    PutFile("undoglyd.tmp", picture);
    PutFile("undoglyd1.tmp", left);
    MemoryRunsOut();
    EraseTop()
        .Then([] { EXPECT_FALSE(std::filesystem::exists("undoglyd2.tmp")); })
        .ChooseUndo()
        .Shows(LETTER_F)
        .ChooseUndo()
        .Shows(WITHOUT_TOP);
    Play();
    EXPECT_EQ(FileBytes("undoglyd.tmp"), picture);
    EXPECT_FALSE(std::filesystem::exists("undoglyd1.tmp"));
}

// Nothing sends this run to the file, and yet it clears what ended runs left, and nothing else.
TEST_F(UndoTest, ARunThatNeedsNoFileStillClearsThoseThatEndedRunsLeft) {
    const std::string mark = "Undo file of GLYD";
    // The mark counts only at the end of a file. The search does not stop at a gap in the numbers
    // either: 9 is cleared though 3 to 8 are missing.
    for (const char* name : {"undoglyd.tmp", "undoglyd2.tmp", "undoglyd9.tmp"})
        PutFile(name, "a picture, then the " + mark);
    PutFile("undoglyd1.tmp", mark + ", then a user's notes");
    // Held open until the end of the test, so that undoglyd2.tmp is in use and is kept in spite of
    // its mark.
    const File held = CreateWorkFile("undoglyd2.tmp", {mark, true});
    ASSERT_EQ(held.Name(), "undoglyd2.tmp");
    EraseTop().ChooseUndo().Shows(LETTER_F);
    Play();
    for (const auto& [name, kept] :
         {std::pair{"undoglyd.tmp", false}, {"undoglyd1.tmp", true}, {"undoglyd2.tmp", true}, {"undoglyd9.tmp", false}})
        EXPECT_EQ(std::filesystem::exists(name), kept) << name;
}

TEST_F(UndoTest, ChangeGoesAheadWhenTheFileCannotBeMade) {
    std::filesystem::create_directory("undoglyd.tmp");
    Type("mv0\r");
    MemoryRunsOut();
    EraseTop().Dismiss("Could not open the undo").ChooseUndo().Dismiss("No changes to undo").Shows(WITHOUT_TOP);
    Play();
}

TEST_F(UndoTest, DamagedFileLeavesTheCharacterAlone) {
    MemoryRunsOut();
    EraseTop().Then([] { std::filesystem::resize_file("undoglyd.tmp", 10); });
    ChooseUndo().Dismiss("Disk read error").Shows(WITHOUT_TOP);
    Play();
}

// With no memory for the copy, each operation on the file fails in turn.
TEST(Undo, FailingFileIsReportedAndNeverBringsBackWrongDots) {
    WithEachFailure(
        [](const Failure& failure) {
            BlockSession s;
            std::optional<ScopeGuard> noMemory;
            bool reported = false;
            const auto dismissReport = [&] {
                reported |= FindText("Press any key").has_value();
                QueueInput(Keystroke{KEY_ESC});
            };
            s.Type("ee").Pick({0, 3}).Then([&] {
                // Memory is cut between the two picks, when the session has long started. The
                // optional lets the guard be made inside this step and still last until the
                // session is over.
                noMemory.emplace(ScopedSetting("KV_MEMORY", "1"));
                failure.Arm(s.host);
            });
            s.Pick({2, 3}).Then(dismissReport).ChooseUndo().Then(dismissReport).Then([&] {
                // Without a report the undo must have worked; with one, the erased form may also
                // remain, but no third form is accepted.
                EXPECT_THAT(InkOf(CurrentBuffer()), testing::AnyOf(LETTER_F, reported ? WITHOUT_TOP : LETTER_F));
                EXPECT_EQ(reported, s.host.Failed());
                s.host.Fail(Operation::File, 0);
            });
            s.Play();
            // The first three operations at least have to be reached and reported, or the loop
            // could end early and prove nothing.
            EXPECT_TRUE(reported || failure.number > 3);
            return reported;
        },
        {Operation::File});
}

}  // namespace
