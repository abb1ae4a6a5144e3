/*
 * Runs the outline and shadow program on small made-up fonts and compares the result with a
 * second, plain calculation of the same effects. A test writes a font into its sandbox folder,
 * calls EffectsMain through Run and reads the output back as pictures, so that both file formats
 * are compared dot by dot. A scripted host supplies the keys, free space, failures and signals,
 * and records the tones. The tests for refusals, failures and aborts also check what became of the
 * target file, since a font may be changed in place.
 */
#include "effects/halvex.h"

#include <gmock/gmock.h>

#include <csignal>

#include "fontfiles/formats/soft_char.h"
#include "tests/support/failures.h"
#include "tests/support/picture_font.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Key;

namespace {

// The effects by their definitions, dot by dot.
CharPicture Expected(CharPicture picture, int shadow) {
    // A character without rows, such as a space, stays as it is: rows[0] is read below, and a
    // shadow must not give it any size.
    if (picture.rows.empty())
        return picture;
    // A copy, because the picture's own rows are blanked below while ink still has to look at the
    // original dots.
    const std::vector<std::string> rows = picture.rows;
    const Size size{int(rows[0].size()), int(rows.size())};
    // Places outside the picture count as blank, so ink at the very edge is always part of the
    // outline. The bounds test comes first and keeps rows[y][x] in range.
    const auto ink = [&](int x, int y) { return RectAt({}, size).Contains({x, y}) && rows[y][x] == '#'; };
    // The shadow needs room to the right and below. Top and left stay as they were, so the
    // character keeps its place.
    picture.rows.assign(size.height + shadow, std::string(size.width + shadow, '.'));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Walks the 3 by 3 square around the dot: i = 5 gives column offset 5 % 3 - 1 = 1 and
            // row offset 5 / 3 - 1 = 0, the right neighbour. The dot stays if a neighbour is
            // blank, so the inside of a thick stroke becomes hollow.
            for (int i = 0; i < 9 && ink(x, y); ++i)
                if (!ink(x + i % 3 - 1, y + i / 3 - 1))
                    picture.rows[y][x] = '#';
            // The shadow runs diagonally down to the right, but not onto places that had ink, or
            // it would fill the hollow inside. A lone dot at 0,0 with shadow 3 marks 1,1 and 2,2
            // and 3,3.
            for (int k = 1; k <= shadow && ink(x, y); ++k)
                if (!ink(x + k, y + k))
                    picture.rows[y + k][x + k] = '#';
        }
    }
    return picture;
}

// With shadow 0 this is the outline alone, which is what a run without -s must give.
PictureFont Expected(PictureFont font, int shadow = 0) {
    for (auto& [code, picture] : font)
        picture = Expected(picture, shadow);
    return font;
}

// The top counts upward from the baseline: 'i' in SMALL has 9 rows and top 8, so its last row lies
// on the baseline.
CharPicture Blob(Size size, int top, int left = 1) {
    CharPicture picture = NoisePicture(size, size.width, 93);
    picture.top = top;
    picture.left = left;
    return picture;
}

// The edge cases of a font in a few characters: codes 0 and 255, two blanks that have just an
// advance, a picture wholly below the baseline with a negative left, and widths such as 1, 33 and
// 61 that do not fill whole bytes.
const PictureFont SMALL = {{0, Blob({3, 3}, 40)},         {' ', {.advance = 11}}, {'A', Blob({61, 70}, 69)},
                           {'_', Blob({33, 5}, -21, -4)}, {'i', Blob({1, 9}, 8)}, {'p', Blob({24, 50}, 25, 0)},
                           {160, {.advance = 7}},         {255, Blob({8, 8}, 0)}};

// The sandbox and the host are built anew for each test, so files, settings and tones do not pass
// from one test to another, though they do from one case to the next within a test.
class Halvex : public testing::Test {
protected:
    static Outcome Run(const Arguments& arguments) { return RunEntry(EffectsMain, arguments); }
    static PictureFont Pictures(const std::string& name) { return ReadPictureFont(FileBytes(name)); }
    static SoftFontHeader HeaderOf(const std::string& name) { return ReadSoftFont(FileBytes(name)).header; }

    Sandbox sandbox;
    ScriptedHost host;
};

}  // namespace

TEST_F(Halvex, OutlinesAndShadowsEveryFormatDotForDot) {
    // The last number is the shadow depth that -s must choose for SMALL in that format. The names
    // l.usp and p.usl go against the orientation inside, which shows that the orientation comes
    // from the header and not from the ending.
    const struct {
        std::string name;
        Bytes bytes;
        int shadow;
    } cases[] = {{"0.fon", HouseFontBytes(SMALL, 0), 4},
                 {"1.fon", HouseFontBytes(SMALL, 1), 4},
                 {"2.FOS", HouseFontBytes(SMALL, 2), 4},
                 {"3.fon", HouseFontBytes(SMALL, 3), 3},
                 {"4.fon", HouseFontBytes(SMALL, 4), 4},
                 {"p.usp", SoftFontBytes(SMALL), 3},
                 {"l.usl", SoftFontBytes(SMALL, ORIENTATION_LANDSCAPE), 3},
                 {"p.usl", SoftFontBytes(SMALL), 3},
                 {"l.usp", SoftFontBytes(SMALL, ORIENTATION_LANDSCAPE), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(c.name, c.bytes);
        EXPECT_EQ(Run({c.name, "out"}).status, 0);
        EXPECT_EQ(Pictures("out"), Expected(SMALL));
        // A soft font has no house header, so this also picks the check: a house font keeps its
        // version, a soft font its orientation.
        if (const auto house = ReadHouseHeader(c.bytes))
            EXPECT_EQ(ReadHouseHeader(FileBytes("out"))->header.version, house->header.version);
        else
            EXPECT_EQ(HeaderOf("out").orientation, HeaderOf(c.name).orientation);

        // The run in place comes last, because it replaces the input that the checks above still
        // read.
        EXPECT_EQ(Run({"-s", c.name, c.name}).status, 0);
        EXPECT_EQ(Pictures(c.name), Expected(SMALL, c.shadow));
    }
}

TEST_F(Halvex, ACharacterOf170PointsKeepsItsContinuationBlocks) {
    // 601 dots take 76 bytes a row, and 76 * 510 = 38760 bytes are more than the 32767 that one
    // PCL command can announce. The first block must therefore carry the full count and another
    // one the rest.
    const PictureFont font = {{'W', Blob({601, 510}, 509)}};
    const PictureFont expected = Expected(font, 20);
    for (const int orientation : {ORIENTATION_PORTRAIT, ORIENTATION_LANDSCAPE}) {
        PutFile("big.sfp", SoftFontBytes(font, orientation));
        EXPECT_EQ(Run({"/s", "big.sfp", "out"}).status, 0);
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print two pictures of some 300000
        // dots each on a mismatch.
        EXPECT_TRUE(Pictures("out")['W'] == expected.at('W'));
        EXPECT_THAT(FileText("out"), HasSubstr("\033(s32767W"));
    }
    PutFile("big.fon", HouseFontBytes(font));
    EXPECT_EQ(Run({"big", "out"}).status, 0);
    EXPECT_TRUE(Pictures("out") == Expected(font));
}

TEST_F(Halvex, TheProgramTakesHostPathsAndShowsItsProgress) {
    const PictureFont font = {{' ', {.advance = 3}}, {'A', Blob({9, 9}, 8)}};
    PutFile("in.fon", HouseFontBytes(font, 3, "Roman"));
    // The unknown option -x and the middle name are passed over, the capital /S counts as -s, and
    // the input is found although its ending is left out.
    const Outcome outcome = RunCommand({"halvex", "-x", "/S", sandbox.Path("in"), "unused", sandbox.Path("out.fon")});
    EXPECT_EQ(outcome.status, 0);
    // Each label is followed by four backspaces, so the next one overwrites it, and the four
    // blanks at the end wipe the last. A space goes through the same steps as a letter.
    const std::string labels = "BOUT\b\b\b\bBINT\b\b\b\bCOUT\b\b\b\bCINT\b\b\b\b    \b\b\b\b";
    EXPECT_EQ(outcome.out,
              "Halvex: Font outline and shadow.  Version 1.11\nKestrevon font file version : TOSH/LQ.\n"
              "FONT COMMENTARY:  Roman\n\n---- Use ESC or Ctrl-C to abort processing ----\n32 " +
                  labels + "65 " + labels + "\n");
    // The same format version got 3 dots with SMALL and gets 2 here, so the depth depends on the
    // characters too.
    EXPECT_EQ(Pictures("out.fon"), Expected(font, 2));
    EXPECT_THAT(FolderContents(), ElementsAre("in.fon", "out.fon"));
}

TEST_F(Halvex, TheSoftHeaderFollowsTheCharactersAndTheOutputName) {
    PutFile("tr.usp", SoftFontBytes({{'A', Blob({240, 50}, 41, 3)}}, ORIENTATION_PORTRAIT, "(c)\a me"));
    // The bell character in the comment is left out on the screen, but the file must keep it, as
    // the check of the trailing bytes shows.
    EXPECT_THAT(Run({"tr.usp", "Trout"}).out, HasSubstr("FONT COMMENTARY: (c) me\n"));
    const SoftFontHeader header = HeaderOf("Trout");
    EXPECT_EQ((std::vector{header.baseline, header.cellWidth, header.cellHeight, header.spacing}),
              (std::vector{41, 259, 50, SPACING_FIXED}));
    EXPECT_EQ(header.extras.trailingBytes, "(c)\a me");

    // The expected numbers are typeface, height, style and stroke weight. Digits in the output
    // name give the size, three of them meaning tenths of a point, and the height is in quarter
    // dots: TR100RPN is 10 points, 10 * 300 / 72 * 4 = 166.7, cut to 166. The letter after them
    // sets style and weight. Names without digits both get 172.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"Trout", {0, 172, 0, 0}},          {"TR100RPN.USP", {0, 166, 0, 0}}, {"tr12bxpn.sfp", {0, 200, 0, 3}},
        {"hv105Xpn.usp", {158, 175, 1, 3}}, {"tr240ipn.usp", {0, 400, 1, 0}}, {"trabcdef.usp", {0, 172, 0, 0}}};
    for (const auto& [name, expected] : cases) {
        Run({"tr.usp", name});
        const SoftFontHeader named = HeaderOf(name);
        EXPECT_EQ((std::vector{named.typeface, named.height, named.style, named.strokeWeight}), expected) << name;
    }

    // The lone character above, with a left of 3, gave fixed spacing; this one has a left of -1
    // and must give proportional. SMALL has differing advances.
    for (const PictureFont& font : {PictureFont{{'A', Blob({5, 5}, 4, -1)}}, SMALL}) {
        PutFile("tr.usp", SoftFontBytes(font));
        Run({"tr.usp", "out"});
        EXPECT_EQ(HeaderOf("out").spacing, SPACING_PROPORTIONAL);
    }
}

TEST_F(Halvex, ASpaceWithABlockKeepsItsAdvance) {
    Bytes bytes = SoftFontBytes(SMALL);
    // Gives the space a character block of its own on top of SMALL. The result must still be a
    // space without rows and with the advance of 11.
    WriteSoftChar(bytes, ' ', BlankSoftChar(3, ORIENTATION_PORTRAIT));
    PutFile("in.usp", bytes);
    Run({"in.usp", "out"});
    EXPECT_EQ(Pictures("out"), Expected(SMALL));
}

TEST_F(Halvex, BadInputIsRefusedAndTheTargetKept) {
    const Bytes house = HouseFontBytes(SMALL), soft = SoftFontBytes(SMALL);
    PutFile("cut.fon", ByteView(house).first(house.size() - 9));
    PutFile("cut.usp", ByteView(soft).first(soft.size() - 1));
    // A good soft font under the wrong ending. As with a.TIF below, the name decides how the file
    // is read, so its contents do not help.
    PutFile("soft.fon", soft);
    PutFile("words.usp", "some words");
    PutFile("empty.usp", SoftFontBytes({}));
    PutFile("later.fon", HouseFontBytes(SMALL, 5));
    PutFile("a.TIF", soft);
    PutFile("good.usp", soft);
    PutFile("out", "old");
    // Messages show names in the DOS manner, in lower case and with backslashes. /dev/full starts
    // with the slash that also marks options, yet must be taken as a file name.
    const std::pair<Arguments, const char*> cases[] = {{{}, "Unable to open output file '<no name>'"},
                                                       {{"none.FON", "out"}, "Unable to open input file 'none.fon'"},
                                                       {{"good.usp", "no/out"}, "Unable to open output file 'no\\out'"},
                                                       {{"good.usp", "/dev/full"}, "Unable to write output file"},
                                                       {{"cut.fon", "out"}, "Bad Kestrevon font file."},
                                                       {{"soft.fon", "out"}, "Bad Kestrevon font file."},
                                                       {{"later.fon", "out"}, "Bad Kestrevon font file."},
                                                       {{"cut.usp", "out"}, "Can't get widths\nFtell = "},
                                                       {{"words.usp", "out"}, "Not a proper Soft font file"},
                                                       {{"empty.usp", "out"}, "Bad HP soft font file."},
                                                       {{"a.TIF", "out"}, "not a font file"}};
    for (const auto& [arguments, message] : cases) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 1) << message;
        EXPECT_THAT(outcome.out + outcome.err, HasSubstr(message));
    }
    // Set after the table, because the low free space stays in force for the runs that follow.
    host.freeSpace = 256;
    EXPECT_THAT(Run({"good.usp", "out"}).err, HasSubstr("Disk Full"));
    // One check is enough for all the runs above: had any of them replaced the target, the old
    // text would be gone.
    EXPECT_EQ(FileText("out"), "old");
}

TEST_F(Halvex, NoFailureCostsTheFontThatIsChangedInPlace) {
    for (const std::string name : {"a.fon", "a.usp"}) {
        WithEachFailure([&](const Failure& failure) {
            // Written again each round, since a round that succeeds leaves the outlined font under
            // this name.
            PutFile(name, name == "a.fon" ? HouseFontBytes(SMALL) : SoftFontBytes(SMALL));
            failure.Arm(host);
            const Outcome outcome = Run({name, name});
            EXPECT_EQ(outcome.status, host.Failed() ? 1 : 0) << name;
            // Both sides are booleans, so a failure without a message is caught as well as a
            // message without a failure.
            EXPECT_EQ(testing::Value(outcome.out + outcome.err, testing::ContainsRegex("Error|Not enough")),
                      host.Failed());
            EXPECT_EQ(Pictures(name), outcome.status == 0 ? Expected(SMALL) : SMALL);
            return host.Failed();
        });
    }
    EXPECT_THAT(FolderContents(), ElementsAre("a.fon", "a.usp"));
}

TEST_F(Halvex, AConfirmedAbortLeavesTheCharactersDone) {
    for (const auto& [name, bytes] : {std::pair("a.fon", HouseFontBytes(SMALL)), {"a.usp", SoftFontBytes(SMALL)}}) {
        PutFile(name, bytes);
        // The y comes before any question and is swallowed; ESC then asks, and n lets the run go
        // on to the end.
        host.consoleKeys = "y\x1bn";
        EXPECT_EQ(Run({name, "out"}).status, 0);

        // The first part is 65 dots, the code of 'A' used as a count. One key is read per code,
        // whether or not the font has it, so ESC is met at 'A', which is still finished. The
        // second ESC is no answer, and Y confirms.
        host.consoleKeys = std::string('A', '.') + "\x1b\x1bY";
        const Outcome outcome = Run({name, "out"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "\nDo you want to ABORT(Y/N)?");
        EXPECT_EQ(Pictures("out"), Expected({SMALL.begin(), SMALL.upper_bound('A')}));

        host.consoleKeys = "\x1by";
        EXPECT_EQ(Run({name, name}).status, 1);
        EXPECT_EQ(FileBytes(name), bytes);
    }
}

TEST_F(Halvex, ABreakThatNobodyAnswersAborts) {
    struct BreakingHost : ScriptedHost {
        // raise returns 0 when the signal was delivered, so this never reports a key. The break
        // has to end the question by itself.
        bool ConsoleReady() override { return std::raise(SIGTERM) != 0; }
    } breaking;
    PutFile("a.fon", HouseFontBytes(SMALL));
    EXPECT_EQ(Run({"a", "out"}).status, 1);
    EXPECT_THAT(Pictures("out"), ElementsAre(Key(0)));
    EXPECT_THAT(breaking.tones, ElementsAre(Tone{2000, 1}, Tone{1000, 1}, Tone{400, 4}));
}

TEST_F(Halvex, ACharacterTooLargeForTheMemoryIsPassedOverAndTheOutputNotWritten) {
    // It is the rows between the baseline and the underscores that do not fit.
    const PictureFont font = {
        {' ', {.advance = 4}}, {'_', Blob({20, 2}, -300)}, {'a', Blob({9, 9}, 8)}, {200, Blob({20, 2}, -300)}};
    const PictureFont one = {{' ', font.at(' ')}, {'_', font.at('_')}, {'a', font.at('a')}};
    // Exactly the least memory with which the program starts; one byte less is refused at the end
    // of this test.
    const auto memory = ScopedSetting("KV_MEMORY", "69632");
    const struct {
        std::string name;
        Bytes bytes;
        size_t skipped;
        std::string lastLine;
    } cases[] = {{"2.fon", HouseFontBytes(font), 2, "2 characters did not fit"},
                 {"2.usp", SoftFontBytes(font), 2, "2 characters did not fit"},
                 {"1.fon", HouseFontBytes(one), 1, "1 character did not fit"},
                 {"1.usp", SoftFontBytes(one), 1, "1 character did not fit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(c.name, c.bytes);
        PutFile("out", "old");
        host.tones.clear();
        const Outcome outcome = Run({c.name, "out"});
        EXPECT_EQ(outcome.status, 1);
        // The 97 after the message is the code of 'a': the run goes on with the next character
        // after passing over '_'.
        EXPECT_THAT(outcome.out, ContainsRegex("Error: Character will not fit into memory\\. [0-9]+\\.\n97 "));
        EXPECT_THAT(outcome.out, EndsWith("\nError:  " + c.lastLine + " into memory, so 'out' was not written.\n"));
        EXPECT_EQ(host.tones.size(), 4 * c.skipped);
        EXPECT_EQ(FileText("out"), "old");

        EXPECT_EQ(Run({c.name, c.name}).status, 1);
        EXPECT_EQ(FileBytes(c.name), c.bytes);
        EXPECT_EQ(Run({c.name, "new"}).status, 1);
    }
    EXPECT_THAT(FolderContents(), ElementsAre("1.fon", "1.usp", "2.fon", "2.usp", "out"));
    EXPECT_THAT(Run({"2.usp", "out"}).out, HasSubstr("Error: Character will not fit into memory. 34.\n"));

    const auto tooLittle = ScopedSetting("KV_MEMORY", "69631");
    const Outcome refused = Run({"2.usp", "out"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "Error:  Not enough memory to start: 69631 bytes free, 69632 needed.\n");
}
