/*
 * Prints into a capture file and checks either the exact commands for a printer model or, through
 * a decoder of printouts, the dots that land on the page. Characters are stored as bands in the
 * work files of a font set with two slots, and PrintTextLine reads them from there. The selected
 * printer is state shared by all the printer routines, so a test selects one, prints, and calls
 * PrinterFinish before it looks at the result. The last tests use ports that are missing or fail,
 * with the user's answers scripted beforehand.
 */
#include <sys/stat.h>

#include "fontfiles/formats/bands.h"
#include "fontfiles/printing/print_text.h"
#include "fontfiles/printing/printer.h"
#include "fontfiles/printing/raster_line.h"
#include "tests/fontfiles/dialog_test.h"
#include "tests/support/netpbm.h"
#include "tests/support/printout.h"

using namespace std::string_literals;

namespace {

constexpr PrinterModel SERIES_II = 277, CANON = 306;
constexpr int LINE_COLUMNS = 4200;
// Lines are printed from band 4 down to band -2, which puts the baseline in this row of the page.
constexpr int TOP_BAND = 4, LOWEST_BAND = -2, BASELINE = 32;

using Dots = std::set<std::pair<int, int>>;

class Printing : public WithDialogs {
protected:
    void SetUp() override {
        WithDialogs::SetUp();
        ASSERT_TRUE(AllocFontSetArrays(set, 2, LINE_COLUMNS));
        set.slots[0].file = CreateWorkFile("first");
        set.slots[1].file = CreateWorkFile("second");
    }
    void TearDown() override {
        // The selection outlives the test, so it is put back to the plain default before the
        // dialogs go.
        SelectPrinter(PrinterPort::Standard, PLAIN_LASERJET);
        WithDialogs::TearDown();
    }

    void Define(int code, const PlacedChar& character, int slotNumber = 0) {
        FontSlot& slot = set.slots[slotNumber];
        const BandedChar banded = CharToBands(character).value();
        slot.table[code] = banded.entry;
        // The character is appended to the work file, so its offset is the length before the
        // write; taken afterwards it would point past the data.
        slot.table[code].data = slot.file.Length();
        ASSERT_TRUE(slot.file.WriteAt(slot.file.Length(), banded.data));
    }

    // What an action prints, with '^' for ESC and '[' for CSI.
    static std::string Captured(PrinterModel model, const std::function<void()>& action) {
        SelectPrinter(PrinterPort::CaptureFile, model);
        action();
        // Ends the print, so that the file is complete when it is read in the next step.
        EXPECT_TRUE(PrinterFinish());
        std::string text = FileText("pfont.cap");
        std::ranges::replace(text, '\x1B', '^');
        std::ranges::replace(text, '\x9B', '[');
        return text;
    }

    PrintedPage Page(const std::string& text, PrinterModel model = SERIES_II) {
        // The font set and the selected printer both hold a model, and the two have to agree.
        set.printerModel = model;
        Captured(model, [&] {
            PrinterInit();
            PrintTextLine(text, set, TOP_BAND, LOWEST_BAND);
        });
        // Decodes the raw file and not the text from Captured, in which ESC and CSI have been
        // replaced.
        return DecodePrintout(FileBytes("pfont.cap")).at(0);
    }

    FontSet set;
};

// A single dot of ink; 0x80 is the leftmost bit of its one byte.
PlacedChar Dot(int top, int advance, int left = 0) { return {{{1, 1}, {0x80}}, left, top, advance}; }

}  // namespace

TEST_F(Printing, EachLanguageHasItsCommands) {
    const auto commands = [] {
        EXPECT_TRUE(CheckPrinterReady());
        PrinterInit();
        PrinterSelectFont();
        PrinterPutString("A\nB");
        for (const int dots : {0, 50, -16})
            PrinterVerticalMove(dots);
        PrinterFormFeed();
    };
    // A line feed goes out as CR LF, and a move by 0 dots sends nothing. The .16C sets the row
    // height in 1/48 inch, .16 / 48 = 1/300, so that the plain model can move by dots in whole
    // rows.
    const std::string pcl = "^&l.16C^&k.4H^(8U^(s0p10h12v0s0b3TA\r\nB", canon = "^(B[0 K[50 C[0m[3yA\r\nB[50e[16k\f";
    EXPECT_EQ(Captured(SERIES_II, commands), pcl + "^*p+50Y^*p-16Y\f");
    EXPECT_EQ(Captured(PLAIN_LASERJET, commands), pcl + "^&l.16C^&a+50R^&l.16C^&a-16R\f");
    EXPECT_EQ(Captured(CANON, commands), "^;[0m[2h[11h[7 I" + canon);
    EXPECT_EQ(Captured(0x40, commands), "^&l.16C^&k.4H" + canon);
}

TEST_F(Printing, ALineThatWouldPassThePageGoesOnTheNext) {
    // Each line shows as '|'; 0 is a form feed and -1 the end of one print and the start of another.
    const auto printed = [](const std::vector<int>& heights) {
        return Captured(SERIES_II, [&] {
            for (const int height : heights) {
                if (height == 0) {
                    PrinterFormFeed();
                } else if (height < 0) {
                    PrinterFinish();
                } else {
                    PrinterStartLine(height);
                    PrinterPutByte('|');
                }
            }
        });
    };
    // A page takes 2100 dots: 2000 + 100 fits and 1 more does not. The second case shows that the
    // position survives PrinterFinish, 1500 + 600 still sharing a page. Selecting the printer
    // starts a new page, or the 1 left from the first case would push that sum to 2101.
    const struct {
        std::vector<int> heights;
        std::string pages;
    } cases[] = {
        {{2000, 100, 1}, "||\f|"},
        {{1500, -1, 600, -1, 600}, "||\f|"},
        {{2000, 0, 2100, 1}, "|\f|\f|"},
        {{3000, 3000, 1}, "|\f|\f|"},  // alone on a page, since a new one would be no better
    };
    for (const auto& c : cases)
        EXPECT_EQ(printed(c.heights), c.pages) << testing::PrintToString(c.heights);
}

TEST_F(Printing, RowsAreSentAsRunsBetweenLongGaps) {
    // The top row is that of the bytes, and the others are blank.
    const auto sent = [](PrinterModel model, const std::string& row, int draft = 1) {
        Bytes line(LINE_COLUMNS);
        // Each byte of the line is a column of 8 dots with the top one in 0x80. This spreads a row
        // of packed bytes over the columns: for 'a', 0x61, x = 1 gives 0x61 << 1 = 0xC2, whose top
        // bit is set.
        for (size_t x = 0; x < 8 * row.size(); ++x)
            line[x] = row[x / 8] << x % 8 & 0x80;
        return Captured(model, [&] { SendBandLine(line, draft, 0, model); });
    };
    const auto sevenOf = [](const std::string& s) { return s + s + s + s + s + s + s; };
    // 15 blank bytes are enough to end a run, while 14 are sent along as part of it.
    const std::string gap(15, '\0'), shorter(14, '\0');

    EXPECT_EQ(sent(SERIES_II, "a\n" + gap + "c", -3),
              "^*t300R^*p3X^*r1A^*b2Wa\n^*rB^*p-1Y^*p139X^*r1A^*b1Wc^*rB" + sevenOf("^*p+1Y"));
    // Byte 15 is column 120, and this model adds 11: 120 + 11 = 131.
    EXPECT_EQ(sent(PLAIN_LASERJET, gap + "c"), "^*t300R^&l.16C^&k.4H^&a131C^*r1A^*b1Wc^*rB" + sevenOf("^&a+1R"));
    EXPECT_EQ(sent(CANON, "a" + shorter + "b" + gap + "c"),
              "\r[16;16;.ra" + shorter + "b[248`[1;1;.rc[1e" + sevenOf("[1e"));
    EXPECT_EQ(sent(CANON, "a"), "\r[1;1;.ra[1e" + sevenOf("\r[1;1;.r\0[1e"s));
    EXPECT_EQ(sent(CANON, gap), "");

    // A row is cut into at most 24 runs, and the last takes all that is left, gaps included. It
    // starts at byte 23 * 16 + 15 = 383, which is column 3064, and is 1 + 15 + 1 + 15 + 1 = 33
    // bytes long.
    std::string many;
    for (int run = 0; run < 26; ++run)
        many += gap + "a";
    EXPECT_THAT(sent(CANON, many), testing::HasSubstr("[1;1;.ra[3064`[33;33;.ra" + gap + "a" + gap + "a[1e"));
}

TEST_F(Printing, EveryModelPutsTheGlyphsWhereTheyBelong) {
    const PlacedChar wide{{{333, 30}, SampleRows({333, 30})}, 2, 20, 600},
        kerned{{{21, 9}, SampleRows({21, 9})}, -5, 3, 18};
    Define('A', wide);
    Define(200, kerned);
    // \x85 makes the next byte a plain character code, here 200. The undefined '?' and \xFF leave
    // no mark and no advance, so the pens are the sums 0, 600, 600 + 18 and 618 + 18.
    const std::pair<const PlacedChar*, int> pens[] = {{&wide, 0}, {&kerned, 600}, {&kerned, 618}, {&wide, 636}};
    for (const PrinterModel model : {PLAIN_LASERJET, SERIES_II, CANON}) {
        Dots expected;
        for (const auto& [glyph, pen] : pens)
            for (int y = 0; y < glyph->dots.size.height; ++y)
                for (int x = 0; x < glyph->dots.size.width; ++x)
                    if (glyph->dots.Dot(x, y))
                        expected.emplace((model == PLAIN_LASERJET ? 11 : 0) + pen + glyph->left + x,
                                         BASELINE - glyph->top + y);
        const PrintedPage page = Page(
            "A?\x85\xC8\x85\xC8\xFF"
            "A",
            model);
        EXPECT_TRUE(page.dots == expected) << model;
        EXPECT_EQ(page.endRow, 56) << model;
        EXPECT_EQ(page.text, "") << model;
    }
}

TEST_F(Printing, ControlsMoveUnderlineAndInvert) {
    // The numbers are top, advance and left, chosen so that each drawing shows which glyph was
    // taken: 'a' marks its own column and moves 2 in the first slot, but marks 3 further on and
    // moves 4 in the second.
    Define('a', Dot(0, 2));
    Define(0, Dot(0, 1, 1));
    Define('a', Dot(0, 4, 3), 1);
    set.slots[0].table[' '].advance = 2;
    // In the first case a goes to 0, \x88 adds 1 for a dot at 3, \x8B adds 3 to 5 for a dot at 8,
    // and \x8E takes 4 from 10 for a dot at 6. \x8A sets the column from four digits, \x80 prints
    // code 0, and \x86 picks a slot counted from 1, other numbers changing nothing. \x95
    // underlines characters but neither spaces nor moves, \x98 underlines both, and \x92 inverts.
    const struct {
        std::string text, baseline, underline;
    } cases[] = {
        {"a\x88"
         "a\x8B\x03"
         "a\x8E\x04"
         "a",
         "*..*..*.*.", ".........."},
        {"\x8A"
         "0007a\x8A"
         "0001\x80\x85\0"s,
         "..**...*..", ".........."},
        {"\x95"
         "a a\x8B\x01\x95"
         "a",
         "*...*..*..", "**..**...."},
        {"\x98"
         "a a\x8B\x01\x95"
         "a",
         "*...*..*..", "*******..."},
        {"a\x92"
         "a \x92"
         "a",
         "*..****...", "..****...."},
        {"\x86\x03"
         "a\x86\x02"
         "a\x86\0a\x86\x01"s,
         "*....*...*", ".........."},
        {"a\0a"s, "*.........", ".........."},
        {"a\x8A"
         "00",
         "*.........", ".........."},
        {"a\x98"
         "a",
         "*.*.......", "..**......"},
        {"a", "*.........", "**........"},  // the line before left the underlining on
    };
    for (const auto& c : cases) {
        // Eight rows from the baseline down: the first shows the dots of the glyphs, the last
        // three the underline. The cases must run in this order, since underlining carries over
        // from line to line.
        const auto rows = Page(c.text).Drawing({0, 9, BASELINE, BASELINE + 7});
        EXPECT_EQ(rows[0], c.baseline) << &c - cases;
        EXPECT_THAT(std::span(rows).last(3), testing::Each(c.underline)) << &c - cases;
    }
}

TEST_F(Printing, MarksStayInsideTheLineWhateverTheAdvances) {
    Define('a', Dot(0, 1));
    Define('>', Dot(0, 32767));
    Define('<', Dot(0, -32768));
    EXPECT_EQ(Page("\x8A"
                   "4197aaaa")
                  .dots,
              (Dots{{4197, BASELINE}, {4198, BASELINE}}));
    // The two advances carry the pen far past the last column, 4199, and the underline has to stop
    // there.
    EXPECT_EQ(Page("\x8A"
                   "4190\x98>>a\x8B\xFF\x98")
                  .InkBox(),
              (Rect{4190, 4199, BASELINE, BASELINE + 7}));
    EXPECT_EQ(Page("\x8E\x09\x92>\x92").InkBox(), (Rect{0, 4199, 0, 55}));
    // 70000 * 32768 is more than a 32-bit int holds, so a plain sum would wrap round. The expected
    // dot is already there from the first '<', printed before the pen moves left.
    EXPECT_EQ(Page("\x98" + std::string(70000, '<') + "a\x98").dots, (Dots{{0, BASELINE}}));
}

TEST_F(Printing, APortIsTriedWithOneNul) {
    // The settings lead the ports to files. The folder of the second does not exist, so opening it
    // fails.
    const auto ready = ScopedSetting("KV_LPT3", "paper"), missing = ScopedSetting("KV_COM2", "no/printer");
    SelectPrinter(PrinterPort::Lpt3, SERIES_II);
    EXPECT_TRUE(CheckPrinterReady());
    EXPECT_EQ(FileBytes("paper"), Bytes{0});

    SelectPrinter(PrinterPort::Com2, SERIES_II);
    host.Sees("on serial port").Sees("COM2 is not ready").Type(" ");
    EXPECT_FALSE(CheckPrinterReady());
}

TEST_F(Printing, EscEndsAPrintOnAPortThatIsNotReady) {
    const auto setting = ScopedSetting("KV_LPT1", "later/paper");
    SelectPrinter(PrinterPort::Lpt1, SERIES_II);
    // The script has to be laid down before the call that shows the messages. The space tries the
    // port again, and Esc gives up.
    host.Sees("Paralell port not ready").Type(" ").Sees("Paralell port not ready").Type("\x1b");
    // Long enough to show that the rest is dropped after Esc: a third message would find no answer
    // in the script.
    PrinterPutString(std::string(20000, 'x'));
    EXPECT_TRUE(PrinterStopped());
    // The stop lasts until PrinterFinish, which reports it and clears the way for the next print.
    EXPECT_FALSE(CheckPrinterReady());
    EXPECT_FALSE(PrinterFinish());

    // The missing folder is made while the message is showing, so this time the new try succeeds.
    host.Sees("Paralell port not ready").Then([] { mkdir("later", 0700); }).Type(" ");
    PrinterPutString("abc");
    EXPECT_TRUE(PrinterFinish());
    EXPECT_EQ(FileText("later/paper"), "bc");
}

TEST_F(Printing, AFileThatFailsIsReportedOnceAndStopsThePrint) {
    // A folder under the name of the capture file keeps it from being opened, while /dev/full can
    // be opened but refuses what is written.
    ASSERT_EQ(mkdir("pfont.cap", 0700), 0);
    const auto setting = ScopedSetting("KV_PRN", "/dev/full");
    for (const auto& [port, message] : {std::pair(PrinterPort::CaptureFile, "Could not open pfont.cap"),
                                        {PrinterPort::Standard, "Disk write error"}}) {
        SelectPrinter(port, SERIES_II);
        host.Sees(message).Type(" ");
        PrinterPutString(std::string(20000, 'x'));
        EXPECT_FALSE(PrinterFinish());
    }

    Define('a', Dot(0, 1));
    // The table still points at the character's data, which is now gone. The three characters may
    // lead to one message only.
    ASSERT_TRUE(set.slots[0].file.Resize(0));
    host.Sees("Disk read error").Type(" ");
    PrintTextLine("aaa", set, TOP_BAND, LOWEST_BAND);
    EXPECT_FALSE(PrinterFinish());
}
