/*
 * Runs the text-image programs on small inputs and checks exit status, saved image and log text.
 * Two tests pass tables of command lines through Rolvrot, after creating a Sandbox and putting a
 * font in it. The last test starts programs without arguments and compares their console text.
 */
#include <gmock/gmock.h>

#include "platform/text.h"
#include "tests/support/sandbox.h"
#include "tests/textimage/images.h"
#include "textimage/programs.h"

namespace {

// The inked boxes as left, right, top and bottom, edges included and y downwards, so A covers 8 by
// 10 dots and stands on the baseline at y 0.
constexpr Rect A{1, 8, -9, 0}, B{1, 4, -5, 0};

// The line is cut at spaces, so a text that contains one has to come from a file, as in the
// @line.txt case.
Outcome Rolvrot(const std::string& commandLine) { return RunEntry(RotatedTextMain, Split(commandLine, ' ')); }

TEST(RotatedText, PlacesGlyphsAlongTheBaseline) {
    Sandbox sandbox;
    PutFile("swap.qmf", "0U\n97 65\n98 66\n");
    PutFile("line.txt", "A B\r\nAAA\r\n");
    const auto at = [](Rect glyph, int x, int y = 0) { return Shifted(glyph, {x, y}); };
    // Successive A glyphs lie 10 dots apart, but B starts 8 after an A. The third number after $
    // adds a fifth of a dot per unit to a step: 25 gives 15, and -200 gives 10 - 40 = -30, so the
    // text runs backwards. 810 is two full turns plus 90 and must give the same image as 90.
    const struct {
        const char* values;
        Image image;
    } cases[] = {
        {"0 ABA out.tif", ImageOf({A, at(B, 8), at(A, 14)})},
        {"0 AAA out.tif $ 0 0 25", ImageOf({A, at(A, 15), at(A, 30)})},
        {"0 AAA out.tif $ 0 0 -200", ImageOf({A, at(A, -30), at(A, -60)})},
        {"0 a?b out.tif swap.qmf", ImageOf({A, at(B, 10)})},
        {"0 aB out.tif missing.qmf", ImageOf({B})},
        {"0 @line.txt out.tif", ImageOf({A, at(B, 14)})},
        {"90 BBB out.tif", ImageOf({B, at(B, 0, 6), at(B, 0, 12)})},
        {"810 BBB out.tif", ImageOf({B, at(B, 0, 6), at(B, 0, 12)})},
        {"-180 AAA out.tif", ImageOf({A, at(A, -10), at(A, -20)})},
        {"0 AB out.tif $ 5 -3", ImageOf({at(A, 5, 3), at(B, 13, 3)})},
        {"0 AB out.tif $ 32000 32000", ImageOf({at(A, -7, 14), at(B, 1, 14)})},
    };
    for (const bool runLength : {true, false}) {
        PutBlockFont("font.bmp", runLength);
        for (const auto& c : cases) {
            // Stop here on failure, because out.tif may still hold the image of the case before.
            ASSERT_EQ(Rolvrot(std::string("font.bmp ") + c.values).status, 0) << c.values;
            EXPECT_EQ(ReadImage("out.tif"), c.image) << c.values;
        }
    }
}

TEST(RotatedText, FailuresKeepTheOldImage) {
    Sandbox sandbox;
    PutBlockFont("font.bmp");
    const std::string tooLarge = "**** Error(rolvrot): Image is too large: a side cannot exceed 65535 dots.\n";
    const struct {
        std::string commandLine, log;
    } cases[] = {
        {"font.bmp 0 @missing out.tif", ""},
        {"none.bmp 0 A out.tif", "**** Error(rolvrot):  Unable to open input file: 'none.bmp'.\n"},
        {"font.bmp 0 A no/out.tif", "**** Error(rolvrot): Unable to open output file: 'no\\out.tif'.\n"},
        {"font.bmp inf A out.tif", "**** Error(rolvrot): Angle out of range.\n"},
        {"font.bmp 0 AAAA out.tif $ 0 0 100000", tooLarge},
        {"font.bmp 0 AAAA out.tif $ 0 0 -2000000000", tooLarge},
    };
    for (const auto& c : cases) {
        // Both files are put back for each case, since the log is appended to and out.tif must be
        // seen to survive this very run.
        PutFile("out.tif", "old");
        PutFile("ROLVERR.LOG", "earlier");
        EXPECT_EQ(Rolvrot(c.commandLine).status, 1) << c.commandLine;
        EXPECT_EQ(TextOf("ROLVERR.LOG"), "earlier" + c.log);
        EXPECT_EQ(FileText("out.tif"), "old");
    }
}

TEST(Programs, NameTheFrontEndWhenStartedBare) {
    const std::string advice = "\n\nUse 'ROLVFONT' to begin program.\n";
    const struct {
        std::string program, title;
        std::string Outcome::*stream;
    } cases[] = {
        {"rolvrot", "Rolvrot: Rotated text generator.  Version 1.01", &Outcome::out},
        {"rolvcir1", "Rolvcir1: Circular text generator(step 1).  Version 1.00", &Outcome::out},
        {"rolvcir2", "Rolvcir2: Circular text generator(step 2).  Version 1.00", &Outcome::err},
        {"rolvcir3", "Rolvcir3: Circular text generator(step 3).  Version 1.01", &Outcome::err},
        {"rolvcir4", "Rolvcir4: Circle and line generator.  Version 1.01", &Outcome::err},
    };
    for (const auto& c : cases) {
        const Outcome run = RunCommand({c.program});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.*c.stream, c.title + advice);
    }
}

}  // namespace
