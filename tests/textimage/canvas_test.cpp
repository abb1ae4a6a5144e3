/*
 * Checks that the ring, rotated text and circle programs give the same picture wherever their
 * canvas is kept: in memory, in expanded memory or on disk. The settings KV_MEMORY and KV_EMS
 * force the choice, and a ScriptedHost supplies the free disk space, the refusals and a record of
 * the tones. Each test works in a Sandbox of its own, and several list the folder afterwards so
 * that leftovers show up. The later tests vary the TIFF options and look at compression, strips,
 * alignment and description.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "fontfiles/formats/tiff.h"
#include "platform/names.h"
#include "tests/support/failures.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"
#include "tests/support/tiff_layout.h"
#include "tests/textimage/images.h"
#include "textimage/circle_info.h"
#include "textimage/programs.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Its canvas takes 84,666 bytes: more than one window of expanded memory.
const Arguments RING = {"400", "10", "0", "360", "0", "ring.tif"};

// The sizes stand one byte to each side of a limit. With 101050 bytes the canvas stays in memory,
// and with 101049 it goes to disk. Expanded memory of 98304 bytes is 6 times 16384 and holds it,
// while five such pages give 81920, short of 84666.
TEST(Canvas, EveryStoreGivesTheSameFile) {
    Sandbox sandbox;
    ASSERT_EQ(RunEntry(RingsAndLinesMain, RING).status, 0);
    const Bytes inMemory = FileBytes("ring.tif");

    const struct {
        const char *memory, *expanded;
        bool onDisk;
    } cases[] = {{"101050", "0", false}, {"101049", "0", true}, {"20000", "98304", false}, {"20000", "98303", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.memory) + ' ' + c.expanded);
        ScriptedHost host;
        const auto memory = ScopedSetting("KV_MEMORY", c.memory), expanded = ScopedSetting("KV_EMS", c.expanded);
        // The old content shows that the run replaced the file; otherwise the one left by the
        // round before would pass.
        PutFile("ring.tif", "old");
        const Outcome run = RunEntry(RingsAndLinesMain, RING);
        EXPECT_EQ(FileBytes("ring.tif"), inMemory);
        // Compared with onDisk both ways: the warning has to be absent when the disk is not used.
        EXPECT_EQ(run.err.starts_with("**** Warning(rolvcir4): Image size is very large(84666 bytes).\n"), c.onDisk);
        // The outer brackets keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(host.tones, (c.onDisk ? std::vector<Tone>{{500, 4}, {400, 2}} : std::vector<Tone>{}));
        EXPECT_THAT(FolderContents(), ElementsAre("ring.tif"));
    }
}

// Memory and expanded memory are too small throughout, so the canvas has to go to disk, and the
// runs then fail for different reasons.
TEST(Canvas, ReportsWhyTheDiskCannotHoldIt) {
    Sandbox sandbox;
    ScriptedHost host;
    const auto memory = ScopedSetting("KV_MEMORY", "1000"), expanded = ScopedSetting("KV_EMS", "0");
    // The disk has room here, and the run still fails for lack of memory, as the first line of the
    // log shows below.
    EXPECT_EQ(RunEntry(RingsAndLinesMain, RING).status, 1);
    // One byte less than the canvas takes.
    host.freeSpace = 84665;
    const std::string report = "**** Error(rolvcir4):  84666 bytes of disk space required.\n";
    EXPECT_EQ(RunEntry(RingsAndLinesMain, RING).err, report);
    // The log holds both reports in order, since a run adds to it. For that reason the loop below
    // empties it before each case.
    EXPECT_EQ(TextOf("ROLVERR.LOG"), "**** Error(rolvcir4):  Memory allocation.\n" + report);

    host.freeSpace = INT32_MAX;
    PutFile("plain", "");
    const std::string missing = sandbox.Path("missing"), plain = sandbox.Path("plain");
    const struct {
        std::string tmp, report;
    } cases[] = {{missing, "The TMP folder '" + DosName(missing) + "' does not exist."},
                 {plain, "TMP names '" + DosName(plain) + "', which is not a folder."}};
    for (const auto& c : cases) {
        PutFile("ROLVERR.LOG", "");
        const auto folder = ScopedSetting("TMP", c.tmp);
        const std::string report = "**** Error(rolvcir4):  " + c.report + "\n";
        const Outcome run = RunEntry(RingsAndLinesMain, RING);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, report);
        EXPECT_EQ(TextOf("ROLVERR.LOG"), report);
    }
    // Neither ring.tif nor a temporary file may remain. Capitals sort before small letters.
    EXPECT_THAT(FolderContents(), ElementsAre("ROLVERR.LOG", "plain"));
}

TEST(Canvas, OnDiskLeavesNothingWhenTheProgramIsKilled) {
    Sandbox sandbox;
    PutFile("tmp/mine", "");
    const auto memory = ScopedSetting("KV_MEMORY", "101049"), expanded = ScopedSetting("KV_EMS", "0"),
               folder = ScopedSetting("TMP", sandbox.Path("tmp"));
    int operations = 0;
    {
        // An undisturbed run counts the file operations, so that the kill can be set halfway
        // through an equal run.
        ScriptedHost counter;
        ASSERT_EQ(RunEntry(RingsAndLinesMain, RING).status, 0);
        operations = counter.fileOperations;
    }
    // Most of them are the canvas's own, so this one lies in the drawing.
    const auto killed = [&] {
        // The host is built inside the lambda, which EXPECT_EXIT runs in a child process: the
        // signal ends that child and the test goes on. SIGKILL cannot be caught, so no destructor
        // gets to clean up.
        ScriptedHost host;
        host.Meddle(Operation::File, operations / 2, [] { std::raise(SIGKILL); });
        RunEntry(RingsAndLinesMain, RING);
    };
    EXPECT_EXIT(killed(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_THAT(FolderContents("tmp"), ElementsAre("mine"));
}

TEST(Canvas, NoFailureSpoilsTheOutputOfAnyProgramInAnyStore) {
    Sandbox sandbox;
    PutBlockFont("font.bmp");
    PutFile("in.ifo", CircleInfoText({60, 20, "out.tif", {30, 30}, {{'A', "font.bmp", {0, 5}}}}));
    const std::pair<ProgramEntry, Arguments> programs[] = {
        {RotatedTextMain, {"font.bmp", "0", "AB", "out.tif", "$", "0", "0", "0"}},
        {CircleCompositionMain, {"in.ifo"}},
        {RingsAndLinesMain, {"3", "4", "45", "-3", "0", "out.tif"}}};
    for (const auto& program : programs) {
        ASSERT_EQ(RunEntry(program.first, program.second).status, 0);
        const std::string good = FileText("out.tif");
        const Image picture = ReadImage("out.tif");
        // An empty string unsets the setting, so the first pair sets no limit, the second limits
        // memory alone and the third takes away expanded memory too.
        for (const auto& [memoryBytes, expandedBytes] : {std::pair{"", ""}, {"2000", ""}, {"2000", "0"}}) {
            const auto memory = ScopedSetting("KV_MEMORY", memoryBytes),
                       expanded = ScopedSetting("KV_EMS", expandedBytes);
            WithEachFailure([&](const Failure& failure) {
                // Both files are reset in each round: "old" shows whether a failed run touched the
                // output, and the emptied log holds this run's report alone. As the log then
                // exists on success too, one folder list fits both outcomes.
                PutFile("out.tif", "old");
                PutFile("ROLVERR.LOG", "");
                ScriptedHost host;
                failure.Arm(host);
                const Outcome outcome = RunEntry(program.first, program.second);
                // Without memory for packing, the same picture is written uncompressed.
                if (const std::string left = FileText("out.tif"); outcome.status != 0 || left != good) {
                    // A failed run must leave the old file whole. A successful one may differ in
                    // its bytes but not in its picture.
                    EXPECT_TRUE(outcome.status != 0 ? left == "old" : ReadImage("out.tif") == picture);
                }
                EXPECT_THAT(FolderContents(), ElementsAre("ROLVERR.LOG", "font.bmp", "in.ifo", "out.tif"));
                // On success the substring is empty and matches any text, so nothing is asked of
                // the report.
                EXPECT_THAT(TextOf("ROLVERR.LOG") + outcome.err, HasSubstr(outcome.status != 0 ? "Error" : ""));
                return host.Failed();
            });
        }
    }
}

// 18 strips of 7 rows mean 120 to 126 rows, which make 3 strips of 50 and fit in one of 200. A
// value of -5 gives the same layout as no option, and 0 turns packing off.
TEST(CanvasTiff, OptionsChooseTheLayoutAndNotThePicture) {
    Sandbox sandbox;
    const struct {
        Arguments options;
        TiffCompression compression;
        size_t strips;
    } cases[] = {
        {{}, TiffCompression::PackBits, 3},       {{"/c", "200"}, TiffCompression::PackBits, 1},
        {{"/C7"}, TiffCompression::PackBits, 18}, {{"/u", "/c", "-5"}, TiffCompression::PackBits, 3},
        {{"/c", "0"}, TiffCompression::None, 1},  {{"/U"}, TiffCompression::None, 1},
    };
    std::optional<Image> first;
    for (const auto& c : cases) {
        Arguments arguments = {"60", "1", "0", "360", "0", "out.tif"};
        // The options go in after the first two numbers, so this also checks that they are
        // accepted between the others.
        arguments.insert(arguments.begin() + 2, c.options.begin(), c.options.end());
        ASSERT_EQ(RunEntry(RingsAndLinesMain, arguments).status, 0);
        const Bytes file = FileBytes("out.tif");
        EXPECT_EQ(TiffOpen(file).compression, c.compression);
        EXPECT_EQ(TiffOpen(file).stripOffsets.size(), c.strips);
        EXPECT_EQ(TiffOpen(file).description, "-62 0 67");
        // The first round's picture is kept, and the later ones are compared with it.
        first = first.value_or(ReadImage("out.tif"));
        EXPECT_EQ(ReadImage("out.tif"), first);
    }
}

TEST(CanvasTiff, EveryLayoutPutsItsDirectoryAndValuesOnWordBoundaries) {
    Sandbox sandbox;
    // Packed in strips of 50 rows, the rows of the first end at an odd offset, and the description of the second.
    for (const Arguments& ring : {Arguments{"200", "5", "0", "360", "0"}, {"300", "-290", "0", "360", "0"}}) {
        std::optional<Image> first;
        // Packed in the default strips, packed in one strip that is larger than the picture, and
        // not packed.
        for (const Arguments& options : {Arguments{}, {"/c", "1000"}, {"/u"}}) {
            Arguments arguments = options;
            arguments.insert(arguments.end(), ring.begin(), ring.end());
            arguments.push_back("out.tif");
            ASSERT_EQ(RunEntry(RingsAndLinesMain, arguments).status, 0);
            EXPECT_THAT(OffWordBoundaries(FileBytes("out.tif")), IsEmpty()) << ring[0] << ' ' << options.size();
            // tiffinfo writes its complaints to the error stream. If it cannot be started,
            // RunCommand itself fails the test, so an empty text does not hide that.
            EXPECT_EQ(RunCommand({"tiffinfo", "out.tif"}).err, "");
            first = first.value_or(ReadImage("out.tif"));
            EXPECT_EQ(ReadImage("out.tif"), first);
        }
    }
}

TEST(CanvasTiff, IsLeftUncompressedWithoutRoomForTheRowOffsets) {
    Sandbox sandbox;
    ScriptedHost host;
    // The first allocation is let through and the second refused; the run still has to succeed,
    // with a file that is not packed.
    host.Fail(Operation::Allocation, 2);
    ASSERT_EQ(RunEntry(RingsAndLinesMain, RING).status, 0);
    EXPECT_EQ(TiffOpen(FileBytes("ring.tif")).compression, TiffCompression::None);
    EXPECT_THAT(host.tones, ElementsAre(Tone{700, 2}, Tone{600, 2}, Tone{700, 1}));
}

TEST(CanvasTiff, AnEmptyCanvasIsOneBlankDot) {
    Sandbox sandbox;
    // The 0 after the 10 leaves no dots to draw. The file still has the size TIFF_BLANK_SIZE,
    // packed or not, and tiffinfo has to accept it.
    for (const char* option : {"/c50", "/u"}) {
        ASSERT_EQ(RunEntry(RingsAndLinesMain, {option, "10", "0", "0", "360", "0", "out.tif"}).status, 0);
        const Bytes file = FileBytes("out.tif");
        EXPECT_EQ(TiffOpen(file).size, TIFF_BLANK_SIZE);
        EXPECT_EQ(TiffOpen(file).description, "0 0 0");
        EXPECT_EQ(RunCommand({"tiffinfo", "out.tif"}).err, "");
        EXPECT_THAT(ReadImage("out.tif").dots, IsEmpty());
    }
}

}  // namespace
