// Every file operation and every allocation of a command fails in turn, once and from then on.
#include "editor/characters/buffer_table.h"
#include "editor/characters/char_store.h"
#include "editor/font/working_font.h"
#include "framework/dialogs/dialog_box.h"
#include "platform/format.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/failures.h"

namespace {

struct FailingSession : EditorSession {
    // Gives a command and, to the questions that it usually asks, the answers. Whatever else comes up gets Esc.
    void Attempt(std::string_view command, std::vector<std::pair<std::string, std::string>> answers = {}) {
        // Which boxes come up depends on where the failure strikes, so a fixed number of answering
        // steps is queued, and those that find no box do nothing.
        constexpr int MOST_BOXES = 12;
        // Armed in a step of its own, so that starting the editor is not hit, and disarmed after
        // the last answer, so that the checks and the end of the run are not hit either.
        host.Then([this] { failure.Arm(host); }).Type(command);
        for (int box = 0; box < MOST_BOXES; ++box)
            host.Then([answers] { AnswerBox(answers); });
        host.Then([this] { StopFailing(); });
    }

    static void AnswerBox(const std::vector<std::pair<std::string, std::string>>& answers) {
        if (MainDialogBox().showCount == 0)
            return;
        EXPECT_FALSE(FindText("program error")) << ScreenText();
        // The first entry whose text is on the screen wins, so the order of the answers matters
        // when two could match.
        const auto known =
            std::ranges::find_if(answers, [](const auto& answer) { return FindText(answer.first).has_value(); });
        for (const char key : known != answers.end() ? known->second : "\x1b")
            QueueInput(Keystroke{key});
    }

    void StopFailing() {
        // Noted before disarming, for the checks that allow an unfinished command only if
        // something really failed.
        failed = host.Failed();
        host.Fail(failure.operation, 0);
    }

    Failure failure;
    bool failed = false;
};

void InEachFailingSession(const std::function<void(FailingSession&)>& run) {
    WithEachFailure([&](const Failure& failure) {
        // The empty braces build the EditorSession base, and the failure goes into the first
        // member.
        FailingSession session{{}, failure};
        run(session);
        // Read after run has played the whole script, as StopFailing sets it in one of the last
        // steps.
        return session.failed;
    });
}

const PictureFont OTHER_FONT = {{' ', {.advance = 9}}, {'A', NoisePicture({9, 12})}, {'C', NoisePicture({20, 5}, 2)}};

Bytes BytesForName(const std::string& name, const PictureFont& font) {
    return name.ends_with("fon") ? HouseFontBytes(font) : SoftFontBytes(font);
}

struct FontFailures : testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(BothFormats, FontFailures, testing::Values("other.fon", "other.usp"));

TEST_P(FontFailures, ALoadLeavesTheOldFontTheNewOneOrABlankOneThatCanBeUsed) {
    const std::string name = GetParam();
    InEachFailingSession([&](FailingSession& session) {
        PutFile(name, BytesForName(name, OTHER_FONT));
        session.Attempt("fl", {{"Enter a font", name + "\r"}});
        session.host.Then([&] {
            // The three states that a load may end in, looked up by the name the editor shows. A
            // font that does not belong to its name fails the comparison, and an unknown name
            // makes at() throw.
            const std::map<std::string, PictureFont> fonts = {{"", {}}, {"test.fon", SampleFont()}, {name, OTHER_FONT}};
            // A buffer that could not be reloaded is blank, and its character safe in the font.
            ReloadEditBuffers('A', 'A');
            EXPECT_EQ(DrawnFont(), fonts.at(WorkingFont().name));
            EXPECT_TRUE(session.failed || WorkingFont().name == name);
            EXPECT_EQ(UnsavedWork().kind, Unsaved::Nothing);
            // Whichever font is left must still take a new character.
            EXPECT_EQ(StoreCharBitmap('Z', {DotRows{{8, 1}, {0xFF}}}, WhenEmpty::Keep), Status::Done);
        });
        session.Edit();
        EXPECT_THAT(FolderContents(), testing::ElementsAre(name, "test.fon"));
    });
}

TEST_P(FontFailures, ASaveIsWholeOrLeavesTheFileAndCanBeRepeated) {
    const std::string name = GetParam();
    PictureFont edited = SampleFont();
    // The same dot that the click at {1, 0} sets in the bottom row.
    edited['A'].rows.back()[1] = '#';
    InEachFailingSession([&](FailingSession& session) {
        const Bytes old = BytesForName(name, SampleFont());
        PutFile(name, old);
        session.ClickPixel({1, 0});
        session.Attempt("fs", {{"Enter name to save", "\r"}});
        session.host.Then([&] {
            // The editor's own word decides what to expect: if it holds the work as saved, the
            // file must be the edited font, and otherwise a failure must have struck and the old
            // bytes must all be there.
            if (UnsavedWork().kind == Unsaved::Nothing)
                EXPECT_EQ(ReadPictureFont(FileBytes(name)), edited);
            else
                EXPECT_TRUE(session.failed && FileBytes(name) == old);
        });
        // Nothing fails any more, so the same command must now succeed from whatever state the
        // first attempt left.
        session.host.Type("fs\r");
        session.Edit({name, "A"});
        EXPECT_EQ(ReadPictureFont(FileBytes(name)), edited);
        EXPECT_THAT(FolderContents(), testing::ElementsAre(name, "test.fon"));
    });
}

TEST_P(FontFailures, AMergeBringsAllOrNothing) {
    const std::string name = GetParam();
    PictureFont before = SampleFont(), merged = OTHER_FONT;
    before.erase('B');
    // Insert keeps the entries that are there already, so the space and 'A' come from the other
    // font, and the sample adds just the codes that it lacks.
    merged.insert(before.begin(), before.end());
    InEachFailingSession([&](FailingSession& session) {
        PutFile(name, BytesForName(name, OTHER_FONT));
        // A gap, so that a failed write leads to a compaction.
        session.host.Then([] { WorkingFont().Table()['B'] = {}; });
        session.Attempt("fm", {{"Enter name of font", name + "\r"}, {"Enter character in", "\r"}});
        session.host.Then([&] {
            ReloadEditBuffers('A', 'A');
            // The modified flag tells which of the two fonts must be there; a mixture equals
            // neither.
            EXPECT_EQ(DrawnFont(), WorkingFont().modified ? merged : before);
            EXPECT_TRUE(session.failed || WorkingFont().modified);
        });
        session.Edit();
    });
}

TEST(PictureFailures, AWriteIsWholeOrLeavesTheFile) {
    for (const std::string name : {"a.tif", "a.pcx", "a.edf"}) {
        // An undisturbed run gives the contents to compare with.
        std::string whole;
        {
            EditorSession session;
            session.host.Type("fwA\r\r" + name + "\r");
            session.Edit();
            whole = FileText(name);
        }
        InEachFailingSession([&](FailingSession& session) {
            PutFile(name, "old");
            // The beginning of the word is left off so that its capital does not matter.
            session.Attempt("fwA\r\r", {{"Enter a file to write", name + "\r"}, {"xists", "y"}});
            session.host.Then([] { EXPECT_EQ(DrawnFont(), SampleFont()); });
            session.Edit();
            // A failure may strike and the write still succeed, so the whole file is accepted in
            // either case, and the old one only after a failure.
            EXPECT_THAT(FileText(name), testing::AnyOf(whole, session.failed ? "old" : whole));
            EXPECT_THAT(FolderContents(), testing::ElementsAre(name, "test.fon"));
        });
    }
}

TEST(Compaction, LosesNothingWhenAMoveTearsTheBandsThatItOverlaps) {
    // One dot at the front leaves a gap far smaller than the characters behind it, so each of them
    // moves onto part of its own old place.
    PictureFont font = {{'A', {1, 0, 0, {"#"}}}};
    for (const int code : {'B', 'C', 'D'})
        font[code] = NoisePicture({30, 30}, code);
    PictureFont kept = font;
    kept.erase('A');
    InEachFailingSession([&](FailingSession& session) {
        PutFile("test.fon", HouseFontBytes(font));
        session.host.Then([&] {
            CharTable& table = WorkingFont().Table();
            // A copy, as compaction changes the positions in the table itself.
            const CharTable old = table;
            table['A'] = {};
            // Armed here and not through Attempt, so that nothing but the compaction can fail.
            session.failure.Arm(session.host);
            const Status status = CompactWorkingFont();
            session.StopFailing();
            EXPECT_EQ(status == Status::Done, !session.failed);
            if (status == Status::WriteError) {
                // A real write may fail halfway, which a refused one does not.
                int code = 'D';
                // Finds the highest code whose place has changed, then spoils that new place as a
                // torn write would. The pictures must come out right all the same.
                while (table[code].data == old[code].data)
                    --code;
                ASSERT_TRUE(WorkingFont().Slot().file.WriteAt(table[code].data, Bytes(old[code].DataSize(), 0xEE)));
            }
            EXPECT_EQ(DrawnFont(), kept);
            // After a failure there is still a gap to close; after a success there is nothing left
            // to do.
            EXPECT_EQ(CompactWorkingFont(), session.failed ? Status::Done : Status::DoneBlank);
            EXPECT_EQ(DrawnFont(), kept);
            // The next free place is one byte lower than before, so the single byte of 'A' was won
            // back, even after a failure.
            EXPECT_EQ(WriteCharBands(Bytes(1)), old['D'].data + old['D'].DataSize() - 1);
        });
        // This font does not define 'x', so none of the characters that move is open in a window.
        session.Edit({"test.fon", "x"});
    });
}

}  // namespace
