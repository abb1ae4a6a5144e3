// The GLOBAL and PRINT menus.
#include <algorithm>
#include <climits>
#include <map>

#include "editor/font/working_font.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/printout.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Global : EditorTest {
    void ExpectSpacing(int code, int left, int advance) {
        // Captured by value, since the step runs in Edit, long after this call has returned.
        host.Then([=] {
            EXPECT_EQ(Drawn(code).left, left) << code;
            EXPECT_EQ(Drawn(code).advance, advance) << code;
            EXPECT_TRUE(WorkingFont().modified);
        });
    }
};

// Centring gives the odd dot to the left side: at width 12 the 7 columns of 'A' leave 5, so 3 go
// left, and the 5 columns of 'B' leave 7, so 4 go left. 'C' is undefined and must keep a zero
// advance instead of becoming a blank of width 12. At width 7 'B' has 2 over, 1 on each side.
TEST_F(Global, OneWidthCentresOpenAndStoredCharactersAndSkipsUndefinedOnes) {
    host.Type("gwA\rC\r").Sees("65(A):9 66(B):7 67(C):0").Type("\r").Sees("Default 9").Type("12\r");
    ExpectSpacing('A', 3, 12);
    ExpectSpacing('B', 4, 12);
    ExpectSpacing('C', 0, 0);
    host.Type("gwB\r\r\r7\r");
    ExpectSpacing('B', 1, 7);
    Edit();
}

// With -7 on the left and 0 on the right, the 900 columns of 'A' advance by 893. The 5 columns of
// 'B' would come to -2, which is reported and stored as 0.
TEST_F(Global, SidebearingsNeverGiveANegativeAdvanceNorHarmACharacterTooLargeToEdit) {
    const CharPicture huge = NoisePicture({900, 8});
    PutFile("test.fon", HouseFontBytes({{'A', huge}, {'B', SampleFont().at('B')}}));
    host.Sees("too large").Type(" ").Sees("COPY CHARACTER").Type(" ");
    host.Type("gsA\rB\r-7\r0\r").Sees("character 66").Type(" ").Type("fs\r");
    Edit();
    const PictureFont saved = ReadPictureFont(FileBytes("test.fon"));
    EXPECT_EQ(saved.at('A'), (CharPicture{893, -7, huge.top, huge.rows}));
    EXPECT_EQ(saved.at('B').advance, 0);
}

// A range that runs backwards is refused. The second one takes 'A', 'B' and 'h' but stops short of
// 'p', and the window that shows 'A' must be repainted as well.
TEST_F(Global, DeletingEmptiesTheFontAndTheWindows) {
    host.Type("gdB\rA\r").Sees("ILLEGAL ENTRY").Type("\x1b").Type("gdA\r40r\r").Then([] {
        EXPECT_THAT(DrawnFont(), ElementsAre(testing::Key(' '), testing::Key('p'), testing::Key('x')));
        ExpectWindowsAsRedrawn();
    });
    Edit();
}

TEST_F(Global, AttributesAreShownAndReachTheSavedFont) {
    // The slash and the %s must come through as plain text, and at 147 characters the remark is
    // longer than the file may hold, so that the cut is tried too.
    const std::string remark = "a/b %s " + std::string(140, 'x');
    host.Type("gf").Type("ssU8\r").Sees("Illegal symbol set").Type("10u\r").Type("st4\r").Type("sw-3\r");
    host.Type("suy").Type("sh10\r").Type("scy" + remark + "\r").Type("sby2\r3\r");
    host.Type("dh").Sees("10U").Sees("4(Helv)").Sees("ITALIC").Sees("10.00").Type("\r");
    host.Type("dc").Sees("a/b %s").Type(" ").Type("db").Sees("Top:  2   Bottom:  3").Type(" ");
    host.Type("ddy").Sees("32( ) 65(A)").Type("\r").Type("dey").Sees("HIGHEST").Type("\r").Sees("112(p)").Type("\r");
    host.Type("q").Type("fsnew.usp\ry");
    Edit();

    const SoftFontHeader header = ReadSoftFont(FileBytes("new.usp")).header;
    // A symbol set is its number times 32 plus the letter's place in the alphabet: 10U is 320 + 21
    // = 341. Ten points at 300 dots an inch are 166.67 quarter dots, split into 166 and a
    // remainder of 170 in 256ths.
    EXPECT_THAT((std::vector{header.symbolSet, header.typeface, header.strokeWeight, header.style, header.height,
                             header.heightExtended}),
                ElementsAre(341, 4, -3, 1, 166, 170));
    EXPECT_EQ(header.extras.trailingBytes, remark.substr(0, LONGEST_COMMENTARY));
}

struct Printing : EditorTest {
    // Call this before the Edit whose editor is to use the printer.
    void UsePrinter(const std::string& printerAndPort) {
        PutFile("tambfont.pro", "printer " + printerAndPort +
                                    ", columns 80, rows 24, tab 8, backspace 08 20 08;\n"
                                    "path \"\", portrait tambfont.prf, landscape tambland.prf\n");
    }
};

// In dots: what a page holds of lines, and the width of a line.
constexpr int PAGE_LENGTH = 2100, LINE_WIDTH = 1800;

// A block of ink that stands on the baseline.
CharPicture Block(int advance, int width, int rows = 8) {
    // Row 0 rests on the baseline, so 8 rows have their top at 7.
    return {advance, 0, rows - 1, std::vector<std::string>(rows, std::string(width, '#'))};
}

// The rightmost dot of each printed line, where the lines are stretches of rows with dots.
std::vector<int> LineEnds(const PrintedPage& page) {
    // Sorted by row, which the pass below needs in order to find the gaps between lines.
    std::map<int, int> rowEnds;
    for (const auto& [x, y] : page.dots)
        rowEnds[y] = std::max(rowEnds.try_emplace(y, x).first->second, x);
    std::vector<int> ends;
    // Low enough that the first row begins a line, so ends is not empty when back() is called, and
    // lastRow + 1 cannot overflow.
    int lastRow = INT_MIN;
    for (const auto& [y, x] : rowEnds) {
        if (y > lastRow + 1)
            ends.push_back(x);
        ends.back() = std::max(ends.back(), x);
        lastRow = y;
    }
    return ends;
}

TEST_F(Printing, AStringShowsTheUnsavedDrawingInBothLanguages) {
    for (const char* printer : {"laserjet+ file", "laserjetii file", "canon file"}) {
        UsePrinter(printer);
        // The click is never saved, so each round starts again from the same file and sets the
        // same dot.
        ClickPixel({1, 0}).host.Type("ptA\\a112\r");
        Edit();
        const auto pages = DecodePrintout(FileBytes("pfont.cap"));
        ASSERT_EQ(pages.size(), 1) << printer;
        EXPECT_EQ(pages[0].InkBox().x0, 1) << printer;
        // The box starts at the first inked column, 1. The 'p', code 112, starts at pen position 9
        // plus its own left 1, which is column 9 of the box. The second dot of the bottom row of
        // 'A' is the one that was clicked.
        EXPECT_THAT(pages[0].Drawing(pages[0].InkBox()),
                    ElementsAre("...*.........", "..*.*........", ".*...*...***.", "*.....*..*..*", "*******..*..*",
                                "*.....*..*..*", "**....*..***.", ".........*...", ".........*..."))
            << printer;
    }
}

TEST_F(Printing, EachCharacterGetsASheetAndTheWholeFontAPage) {
    host.Type("ppA\rB\r").Type("pt\r").Type("pfy");
    Edit();
    const auto pages = DecodePrintout(FileBytes("PRN.PCL"));
    ASSERT_EQ(pages.size(), 4);
    EXPECT_THAT(pages[0].text, HasSubstr("*******\n*     *\n*     * -- baseline"));
    // Five copies side by side: four advances of 7, then the 5 columns of the last one, 33 in all.
    EXPECT_EQ(pages[1].InkBox().Width(), 4 * 7 + 5);
    EXPECT_FALSE(pages[2].dots.empty());
    // The whole font has already ended its own page, so the form feed asked for afterwards gives
    // an empty one.
    EXPECT_TRUE(pages[3].ejected && pages[3].dots.empty());
}

TEST_F(Printing, LinesAndPagesBreakWhenFullAndMakeRoomForAnOverhang) {
    // Two fill a line with the room for the first one's overhang, and eight lines of 30 bands a page.
    PutFile("test.fon", HouseFontBytes({{'A', {895, -5, 232, std::vector<std::string>(240, "#")}}}));
    host.Type("pt" + std::string(17, 'A') + "\r");
    Edit();
    const auto pages = DecodePrintout(FileBytes("PRN.PCL"));
    ASSERT_EQ(pages.size(), 2);
    // The pen starts at 5 so that the overhang lands on column 0, and the second dot is at 895.
    // Two advances and that room take 1795 of 1800 dots. Eight lines take 1920 of 2100 rows, too
    // many for a ninth, so the 17th character goes to the next page.
    EXPECT_EQ(pages[0].InkBox(), (Rect{0, 895, 0, 8 * 240 - 1}));
    EXPECT_EQ(pages[1].InkBox(), (Rect{0, 0, 0, 239}));
}

TEST(PrintedLines, TakeNoCharacterThatWouldEndPastTheLineUnlessItStandsAlone) {
    const PictureFont font = {{'A', Block(8, 8)},      {'i', Block(231, 231)}, {'W', Block(780, 780)},
                              {'M', Block(2000, 800)}, {'d', Block(100, 100)}, {'f', Block(100, 300)}};
    // What counts is where the dots end. Four 'i' and a 'W' reach 1704, and another 'W' would
    // reach 2484. Eighteen 'd' fill the 1800 dots exactly. After 17 of them an 'f' would advance
    // to 1800 too, but its dots would reach 2000, so it moves down. An 'M' advances past the whole
    // line and so stands alone.
    const struct {
        std::string text;
        std::vector<int> lineEnds;
    } cases[] = {
        {"iiiiWW", {4 * 231 + 780 - 1, 780 - 1}},
        {std::string(18, 'd'), {LINE_WIDTH - 1}},
        {std::string(19, 'd'), {LINE_WIDTH - 1, 100 - 1}},
        {std::string(17, 'd') + "f", {17 * 100 - 1, 300 - 1}},  // its dots reach past its advance
        {"MM", {800 - 1, 800 - 1}},
    };
    for (const auto& c : cases) {
        // A fresh session gives each case its own folder and an editor that starts at the top of a
        // page.
        EditorSession session;
        PutFile("test.fon", HouseFontBytes(font));
        session.host.Type("pt" + c.text + "\r");
        session.Edit();
        const auto pages = DecodePrintout(FileBytes("PRN.PCL"));
        ASSERT_EQ(pages.size(), 1) << c.text;
        EXPECT_EQ(LineEnds(pages[0]), c.lineEnds) << c.text;
    }
}

TEST_F(Printing, ThePageIsCountedAcrossPrintsAndFromTheTopAfterEachFormFeed) {
    // A character fills a line of 30 bands, and 8 lines a page.
    PutFile("test.fon", HouseFontBytes({{'A', {1800, 0, 232, std::vector<std::string>(240, "#")}}}));
    host.Type("pt" + std::string(17, 'A') + "\r");
    for (int count = 0; count < 8; ++count)
        host.Type("ptA\r");
    host.Type("pfy");
    for (int count = 0; count < 8; ++count)
        host.Type("ptA\r");
    host.Type("pfy");
    Edit();
    const auto pages = DecodePrintout(FileBytes("PRN.PCL"));
    std::vector<int> lines;
    for (const PrintedPage& page : pages) {
        EXPECT_TRUE(page.ejected);
        EXPECT_EQ(page.endRow % 240, 0);
        lines.push_back(page.endRow / 240);
    }
    // Seventeen lines make two full pages and leave one line on the third. The next eight prints
    // put seven lines there and one on a fourth page, which the form feed ends. The last eight
    // start at the top again and fill one page, and the feed after them adds no blank one.
    EXPECT_THAT(lines, ElementsAre(8, 8, 8, 1, 8));
}

TEST_F(Printing, ACharacterSheetGoesOnToANewPageAndItsCopiesFollowThePicture) {
    const struct {
        int rows;
        std::vector<int> pictureRows;  // on each page
    } cases[] = {{20, {20}}, {67, {67, 0}}, {100, {68, 32}}, {150, {68, 70, 12}}};
    // The picture is one dot wide, so the stars on a page count its rows. The first page has room
    // for 68 rows and a later one for 70, hence 150 = 68 + 70 + 12. With 67 rows the picture fits,
    // but its copies need a second page. Two sheets in a row show that the second starts afresh.
    for (const auto& c : cases) {
        EditorSession session;
        PutFile("test.fon", HouseFontBytes({{'A', Block(10, 1, c.rows)}}));
        session.host.Type("ppA\rA\r").Type("ppA\rA\r");
        session.Edit();
        const auto pages = DecodePrintout(FileBytes("PRN.PCL"));
        ASSERT_EQ(pages.size(), 2 * c.pictureRows.size()) << c.rows;
        for (size_t sheet = 0; sheet < 2; ++sheet) {
            std::vector<int> pictureRows;
            for (size_t page = 0; page < c.pictureRows.size(); ++page) {
                const PrintedPage& printed = pages[sheet * c.pictureRows.size() + page];
                pictureRows.push_back(static_cast<int>(std::ranges::count(printed.text, '*')));
                EXPECT_LE(printed.endRow, PAGE_LENGTH) << c.rows;
                EXPECT_TRUE(printed.ejected) << c.rows;
                // The five copies come after the whole picture.
                EXPECT_EQ(printed.dots.size(), page + 1 == c.pictureRows.size() ? 5u * c.rows : 0u) << c.rows;
            }
            EXPECT_EQ(pictureRows, c.pictureRows) << c.rows;
        }
    }
}

TEST_F(Printing, EscStopsAPrintOnlyWhenConfirmed) {
    host.operationTime = std::chrono::seconds(1);
    for (const char* answer : {"y", "n"}) {
        host.Type("pt").Then([] {
            // Both keys are queued in one step, so that Esc is already waiting while the print
            // runs. A print that goes on to its end ejects the page, and a stopped one does not.
            QueueInput(Keystroke{KEY_ENTER});
            QueueInput(Keystroke{KEY_ESC});
        });
        host.Sees("Stop printing?").Type(answer);
        Edit();
        const auto pages = DecodePrintout(FileBytes("PRN.PCL"));
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].ejected, *answer == 'n');
    }
}

TEST_F(Printing, APrinterThatIsNotThereIsReportedOnce) {
    // The port lies in a folder that does not exist, so opening it fails. The setting has to live
    // until the editor has ended.
    const auto port = ScopedSetting("KV_LPT1", sandbox.Path("no/such/port"));
    UsePrinter("laserjet+ lpt1");
    // One key must clear the message for good. The script then quits the editor itself, hence
    // EditUntilExit.
    host.Type("pt\r").Sees("LPT1").Type(" ").Then([] { EXPECT_FALSE(FindText("LPT1 is")); }).Type("sq");
    EXPECT_EQ(EditUntilExit().status, 0);
}

}  // namespace
