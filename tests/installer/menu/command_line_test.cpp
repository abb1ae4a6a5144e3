/*
 * Runs the installer with whole command lines in a scratch folder and checks its exit status, its
 * printed text and the files it leaves. The larger tests are tables: a row holds arguments and
 * expected text, and a loop sends it through Run and reads the results back. Files stay from one
 * run to the next within a test, so the order of the rows matters, and so does what was put down
 * beforehand. Several tests of refusals first plant files of an earlier run, which have to come
 * through unchanged.
 */
#include "installer/generator/char_set_file.h"
#include "tests/installer/menu/menu_fixture.h"
#include "tests/support/failures.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using MenuCommandLine = MenuFixture;

TEST_F(MenuCommandLine, WritesTheThreeFiles) {
    std::filesystem::create_directory("out");
    // The format and map are typed in lower case, the map has an extension other than QMF, and the
    // flag values stand right behind their letters. The batch file still names kit\US.QMF and
    // takes 12.5 as obl_angle=12.50.
    const Outcome outcome = Run("-fout -k -o12.5 2land us.xyz FACE0001 12");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "\nDone.\n\n\n");
    EXPECT_EQ(Batch(), R"(ECHO OFF
ECHO File out\TR120BPN.USL : Font 1 of 1
echo [job1] > OTIXTMP.JOB
echo font=kit\FACE0001.OLX >> OTIXTMP.JOB
echo bmapname1=otixrgx.bmp >> OTIXTMP.JOB
echo rle=1 >> OTIXTMP.JOB
echo vdpi=300 >> OTIXTMP.JOB
echo hdpi=300 >> OTIXTMP.JOB
echo csd=PHASE.ONE >> OTIXTMP.JOB
echo point1=12.0 >> OTIXTMP.JOB
echo obl_angle=12.50 >> OTIXTMP.JOB
echo kerning=1 >> OTIXTMP.JOB
RGX OTIXTMP.JOB
OTIXFILE otixrgx.bmp out\TR120BPN.USL kit\US.QMF -v2 -s0U -k -n
DEL otixrgx.bmp
DEL OTIXTMP.JOB
DEL PHASE.ONE
DEL OTIXFNTS.DAT
ECHO ON
DEL OTIXTMP.BAT)");
    EXPECT_EQ(FileText("OTIXFNTS.DAT"), "out\\TR120BPN.USL\r\n");
    CharSetFile slots{};
    slots[65] = 65;
    slots[66] = 70;
    EXPECT_EQ(ParseCharSet(FileBytes("PHASE.ONE")), slots);
}

TEST_F(MenuCommandLine, ArgumentsShapeTheBatchFile) {
    // With this file in place, plain PORT at size 10 finds its font there and skips it, while the
    // same row with -d makes it anew. The row with pc.qmf is not held up, since its font is
    // HV100RPN.PCP.
    PutFile("HV100RPN.USP", "exists");
    PutOutline(9);
    std::filesystem::create_directory("fonts");
    // In names such as HV120RPN.USP the size stands in tenths of a point in three places, and the
    // first place goes on with letters after 9: 240 points is 2400, or O00, 241 is O10, and 360 is
    // 3600, or _00. So a batch file that skips HVO10 but not HVO00 has dropped 241 and kept 240.
    const struct {
        const char *arguments, *present, *absent;
    } cases[] = {
        {"-h 200 /V150 LASER US FACE0003 10", "vdpi=150 >> OTIXTMP.JOB\necho hdpi=200", "obl_angle"},
        {"-h 600 2PORT US FACE0003 12", "vdpi=300 >> OTIXTMP.JOB\necho hdpi=600", "Skipping"},
        {"-o 0 FX US FACE0003 10", "HVUS10.FON kit\\US.QMF -v2 -n", "kerning"},
        {"PORT /some/where/pc.qmf FACE0003.OLX 10", "HV100RPN.PCP kit\\PC.QMF  -s10U -n", "Skipping"},
        {"PORT US FACE0003 10", "Font 1 of 1\nECHO Output font already exists. Skipping creation.\n", "RGX"},
        {"-d PORT US FACE0003 10", "RGX", "Skipping"},
        {"LQ US FACE0003 12 12.5 14", "Font 1 of 1", "14"},
        {"MX US FACE0009 9", "XXUSX9.FON kit\\US.QMF -v1 -n", "-s"},
        {"-s96 MX US FACE0003 9", "Font 1 of 1", "vdpi=96"},
        {"-k -s96,72 MX US FACE0003 9", "HV090RPN.USS kit\\US.QMF -s0U -n", "hdpi=96 >> OTIXTMP.JOB\necho ker"},
        {"-s96,72 LASER US FACE0003 9", "HVUS9.FOS kit\\US.QMF -v4 -n", "Font 3"},
        {"-s96,48 LAND US FACE0003 9", "ECHO  Skipping SCREEN font HV090RPN.USS.", "vdpi=48"},
        {"PORT US FACE0003 240 241", "ECHO  Skipping font HVO10RPN.USP.", "Skipping font HVO00"},
        {"-v100 PORT US FACE0003 12 360", "Skipping font HV_00RPN.USP.", "HV_00RPN.USP kit"},
        {"-q -ffonts/ PORT US FACE0003 12", "File fonts\\HV120RPN.USP", "DEL OTIXFNTS.DAT"},
        {"-q -f/tmp/ PORT US FACE0003 12", "File C:\\tmp\\HV120RPN.USP", "DEL OTIXFNTS.DAT"},
    };
    // A run that returns 0 writes OTIXTMP.BAT again, so the checks read the batch file of the row
    // at hand.
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments).status, 0) << c.arguments;
        EXPECT_THAT(Batch(), HasSubstr(c.present)) << c.arguments;
        EXPECT_THAT(Batch(), Not(HasSubstr(c.absent))) << c.arguments;
    }
    EXPECT_THAT(Fonts(), ElementsAre("HV120RPN.USP"));
}

// Sizes have to follow the outline name directly. The first argument there that is no size ends
// them, and later ones are named in the warning, except for flags, which are still read: 'abc -d
// 36' reports 'abc' and '36'. A flag can end them too, so 'FACE0003 -d 12' leaves 12 ignored and
// no font to make.
TEST_F(MenuCommandLine, NamesTheArgumentsThatEndTheSizesAndWantAFontToMake) {
    const std::string hint =
        ". Sizes follow the outline name and hold only digits, ':' and '-', as in 12, 12-20 or 6:24.\n";
    const std::string noFont = "Error: No font to make from the sizes on command line.\n";
    // The last three rows hold only permitted characters, so they bring no warning, but they give
    // no size and fail all the same.
    const struct {
        const char* arguments;
        std::string err;
    } cases[] = {
        {"PORT US FACE0003 12 6:24 12-20", ""},
        {"PORT US FACE0003 12 12.5 36", "Warning: Ignored '12.5' '36'" + hint},
        {"PORT US FACE0003 12 abc -d 36", "Warning: Ignored 'abc' '36'" + hint},
        {"PORT US FACE0003 12.5", "Warning: Ignored '12.5'" + hint + noFont},
        {"PORT US FACE0003 12,14", "Warning: Ignored '12,14'" + hint + noFont},
        {"PORT US FACE0003 abc", "Warning: Ignored 'abc'" + hint + noFont},
        {"PORT US FACE0003 -d 12", "Warning: Ignored '12'" + hint + noFont},
        {"PORT US FACE0003 0", noFont},
        {"PORT US FACE0003 12-", noFont},
        {"PORT US FACE0003 80:90", noFont},
    };
    for (const auto& c : cases) {
        // Removing the batch file first makes its presence afterwards prove that this very run
        // wrote it.
        RemoveFile("OTIXTMP.BAT");
        const Outcome outcome = Run(c.arguments);
        const bool fails = c.err.ends_with(noFont);
        EXPECT_EQ(outcome.status, fails ? 1 : 0) << c.arguments;
        EXPECT_EQ(outcome.err, c.err) << c.arguments;
        EXPECT_EQ(FileExists("OTIXTMP.BAT"), !fails) << c.arguments;
    }
    EXPECT_THAT(Fonts(), ElementsAre("HV120RPN.USP"));
}

// A size that cannot be made is reported and dropped, and the run fails once none is left. In the
// second row 1 and 500 fail for opposite reasons; 500 points is 5000 tenths, past the last letter,
// and shows as _00 just as 360 does. With -s the screen font is judged and reported by itself.
TEST_F(MenuCommandLine, SizesOfWhichNoneGivesAFontEndItWithoutABatchFile) {
    const std::string noFont = "Error: No font to make: every size is too small or too large.\n";
    const std::string tooSmall = "Point size too small for font: ", tooLarge = "Point size too large for font: ";
    const struct {
        const char* arguments;
        std::string out;
    } cases[] = {
        {"2PORT US FACE0003 241", tooLarge + "HVO10RPN.USP.  Not creating HVO10RPN.USP.\n"},
        {"2PORT US FACE0003 1 500", tooSmall + "HV010RPN.USP.  Not creating HV010RPN.USP.\n" + tooLarge +
                                        "HV_00RPN.USP.  Not creating HV_00RPN.USP.\n"},
        {"-h30000 -v30000 LASER US FACE0003 12", tooLarge + "HVUS12.FON.  Not creating HVUS12.FON.\n"},
        {"-s9,9 PORT US FACE0003 1",
         tooSmall + "HV010RPN.USP.  Not creating HV010RPN.USP.\n" +
             "Point size too small for SCREEN font: HV010RPN.USS.  Not creating HV010RPN.USS.\n"},
    };
    for (const auto& c : cases) {
        PutFile("OTIXTMP.BAT", "of an earlier run");
        // Tones gather in the host from run to run, so they are cleared to let the check below
        // find exactly one for this row.
        host.tones.clear();
        EXPECT_THAT(Run(c.arguments), testing::FieldsAre(1, "\n" + c.out, noFont)) << c.arguments;
        EXPECT_THAT(host.tones, ElementsAre(Tone{1000, 4}));
        // The earlier run's batch file stays as it was, and nothing is written beside it.
        EXPECT_EQ(FileText("OTIXTMP.BAT"), "of an earlier run") << c.arguments;
        EXPECT_THAT(FolderContents(), ElementsAre("OTIXTMP.BAT", "kit")) << c.arguments;
    }
    // One size that can be made, or a font that is there already, is enough.
    EXPECT_EQ(Run("2PORT US FACE0003 240 241").status, 0);
    EXPECT_EQ(Run("PORT US FACE0003 12").status, 0);
    // A font that is skipped because it exists still counts as one from the sizes, so the run ends
    // with Done instead of the error.
    PutFile("HV120RPN.USP", "exists");
    EXPECT_THAT(Run("PORT US FACE0003 12"), testing::FieldsAre(0, "\nDone.\n\n\n", ""));
}

// Whatever is typed behind an unknown letter goes with it, and the next argument is read as usual.
TEST_F(MenuCommandLine, UnknownFlagsAreReportedAndTakeNoArgument) {
    const struct {
        const char *arguments, *out;
    } cases[] = {
        {"-x5 -y -z 5 FX US FACE0003 12",
         "Unknown flag: 'x', ignored.\nUnknown flag: 'y', ignored.\nUnknown flag: 'z', ignored.\n\nError: Unable to "
         "determine File Format.\n"},
        {"-x 2PORT US FACE0003 12", "Unknown flag: 'x', ignored.\n\nDone.\n\n\n"},
        {"-q PORT US FACE0003 12 -b", "Unknown flag: 'b', ignored.\n\nDone.\n\n\n"},
        // A lone '-' holds the empty letter.
        {"-q - 300 PORT US FACE0003 12", "Unknown flag: '', ignored.\n\nError: Unable to determine File Format.\n"},
        {"- FX US FACE0003 12", "Unknown flag: '', ignored.\n\nDone.\n\n\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.arguments).out, c.out) << c.arguments;
    EXPECT_THAT(Batch(), HasSubstr("HVUS12.FON"));
}

// Nor does it touch an earlier run's files.
TEST_F(MenuCommandLine, MistakesEndItWithoutABatchFile) {
    // These lines carry a '>', a backslash or a '|' in the codes that go into font names and
    // commands of the batch file; the rows with FACE0001, FACE0002 and XX expect them to be
    // refused.
    PutFile("kit/OTIX.DAT", "0001 T> R Odd:5\n0002 .\\ R Odd:5\n0003 HV R Sans:4\n");
    PutFile("kit/XX.QMF", "8|\n65 65\n");
    PutFile("kit/LONG.QMF", "0U\n65 " + std::string(450, '0') + "66\n");
    PutFile("kit/NONE.QMF", "0U: no pairs\n");
    // FAR names slot 256, one more than a byte can hold, and NIL has only the targets 0 and 70000.
    // Neither map gives a character, which is an error just like a map without pairs.
    PutFile("kit/FAR.QMF", "0U\n256 65\n");
    PutFile("kit/NIL.QMF", "0U\n65 0\n66 70000\n");
    std::filesystem::create_directory("kit/FACE0004.OLX");
    const std::string earlier[] = {"OTIXFNTS.DAT", "OTIXTMP.BAT", "PHASE.ONE"};
    const struct {
        const char *arguments, *message;
    } cases[] = {
        {"-d", "Not enough arguments"},
        {"PORT US FACE0003", "Not enough arguments"},
        {"SIDEWAYS US FACE0003 12", "Unable to determine File Format"},
        {"PORT ZZ FACE0003 12", "Unable to open map file 'kit\\ZZ.QMF'"},
        {"PORT US kit/FACE0003 12", "Use environment OLXDIR"},
        {"-f-km PORT US FACE0003 12", "cannot be used in a batch file"},
        {"-fa>b PORT US FACE0003 12", "cannot be used in a batch file"},
        {"PORT US A\nDEL0003 12", "cannot be used in a batch file"},
        {"PORT XX FACE0003 12", "cannot be used in a batch file"},
        {"PORT LONG FACE0003 12", "\nError: Map file 'kit\\LONG.QMF' holds a number too long to read.\n"},
        {"PORT US FACE0001 12", "cannot be used in a batch file"},
        {"PORT US FACE0002 12", "cannot be used in a batch file"},
        // A flag takes one value, and one of the kind that it wants.
        {"-h 240 200 LASER US FACE0003 10", "Unable to determine File Format"},
        {"-v0 PORT US FACE0003 12", "Error: Flag -v wants a resolution of 1 to 32767 dots per inch, not '0'.\n"},
        {"-h 2PORT US FACE0003 12", "Error: Flag -h wants a resolution of 1 to 32767 dots per inch, not '2PORT'.\n"},
        {"-h99999 PORT US FACE0003 12",
         "Error: Flag -h wants a resolution of 1 to 32767 dots per inch, not '99999'.\n"},
        {"/H12x PORT US FACE0003 12", "Error: Flag /H wants a resolution of 1 to 32767 dots per inch, not '12x'.\n"},
        {"PORT US FACE0003 12 -v", "Error: Flag -v wants a resolution of 1 to 32767 dots per inch.\n"},
        {"-o FX US FACE0003 10", "Error: Flag -o wants an angle of -89 to 89 degrees.\n"},
        {"-o1x FX US FACE0003 10", "Error: Flag -o wants an angle of -89 to 89 degrees, not '1x'.\n"},
        {"-o95 FX US FACE0003 10", "Error: Flag -o wants an angle of -89 to 89 degrees, not '95'.\n"},
        {"-s 96,x FX US FACE0003 10",
         "Flag -s wants a screen resolution of 1 to 32767 dots per inch, such as 96,96, not "},
        {"-s0,96 FX US FACE0003 10", "such as 96,96, not '0,96'.\n"},
        {"-s9999U FX US FACE0003 10", "such as 96,96, not '9999U'.\n"},
        // The flags that take no value, in both places.
        {"-d5 PORT US FACE0003 12", "Error: Flag -d takes no value, not '5'.\n"},
        {"PORT US FACE0003 12 /Kx", "Error: Flag /K takes no value, not 'x'.\n"},
        {"-quiet PORT US FACE0003 12", "Error: Flag -q takes no value, not 'uiet'.\n"},
        {"-b1 PORT US FACE0003 12", "Error: Flag -b takes no value, not '1'.\n"},
        {"-mx PORT US FACE0003 12", "Error: Flag -m takes no value, not 'x'.\n"},
        {"-N0 PORT US FACE0003 12", "Error: Flag -N takes no value, not '0'.\n"},
        // What the batch file would fail at.
        {"PORT NONE FACE0003 12", "\nError: Map file 'kit\\NONE.QMF' gives no character.\n"},
        {"PORT FAR FACE0003 12", "\nError: Map file 'kit\\FAR.QMF' gives no character.\n"},
        {"PORT NIL FACE0003 12", "\nError: Map file 'kit\\NIL.QMF' gives no character.\n"},
        {"PORT US NOSUCH01 12", "Error: Unable to read outline file 'kit\\NOSUCH01.OLX'.\n"},
        {"PORT US FACE0004 12", "Error: Unable to read outline file 'kit\\FACE0004.OLX'.\n"},
        {"-fnodir PORT US FACE0003 12", "Error: Folder 'nodir' for the fonts does not exist.\n"},
        {"-fkit\\FACE0003.OLX PORT US FACE0003 12", "Error: Folder 'kit\\FACE0003.OLX' for the fonts does not exist."},
        {"-h1 PORT US FACE0003 12", "Point size too small for font: HV120RPN.USP."},
        {"-h2 LASER US FACE0003 12 35", "Point size too small for font: HVUS35.FON."},
        {"-h32767 LASER US FACE0003 9", "Point size too large for font: HVUS9.FON."},
    };
    for (const auto& c : cases) {
        for (const std::string& name : earlier)
            PutFile(name, "of an earlier run");
        host.tones.clear();
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        // Messages go to out or err depending on the kind of mistake, so both are searched as one
        // text.
        EXPECT_THAT(outcome.out + outcome.err, HasSubstr(c.message));
        EXPECT_THAT(host.tones, ElementsAre(Tone{1000, 4}));
        for (const std::string& name : earlier)
            EXPECT_EQ(FileText(name), "of an earlier run") << c.arguments << ' ' << name;
        EXPECT_THAT(FolderContents(), ElementsAre("OTIXFNTS.DAT", "OTIXTMP.BAT", "PHASE.ONE", "kit")) << c.arguments;
    }
    const Outcome usage = Run("-q ?");
    EXPECT_EQ(usage.status, 0);
    EXPECT_THAT(usage.err, HasSubstr("Usage: OTIXMENU"));
}

// The date of the RGX file decides the limit: with 31 December 1987 the largest size is 120, and
// with 1 January 1988 size 121 is accepted as well. The two dates are neighbours, so a border
// moved by a single day would show.
TEST_F(MenuCommandLine, TheGeneratorsDateSetsTheLargestSize) {
    PutDatedProgram("kit/RGX", 1987, 12, 31);
    EXPECT_THAT(Run("LASER US FACE0003 120 121").out,
                HasSubstr("\nPoint size too large for font: HVUS121.FON.  Not creating HVUS121.FON.\nDone."));
    EXPECT_THAT(Fonts(), ElementsAre("HVUS120.FON"));
    PutDatedProgram("kit/RGX", 1988, 1, 1);
    Run("LASER US FACE0003 1 121");
    EXPECT_THAT(Fonts(), ElementsAre("HVUS121.FON"));
    // PATH names only kit, so without this file no generator can be found, and even '?' ends in
    // the error instead of the usage.
    RemoveFile("kit\\RGX");
    EXPECT_EQ(Run("?").err, "\nError: Unable to find RGX.EXE in path.\n");
}

TEST_F(MenuCommandLine, ADownloadSetNeedsItsNameAndARecentDownloader) {
    std::filesystem::create_directory("out");
    // Runs with the flags and tells whether the batch file calls TVINS. It reads the file of the
    // run just made, so the last call decides what the closing check of the whole line sees.
    const auto installsSet = [&](const std::string& flags) {
        Run(flags + " -fout LAND US FACE0003 12");
        return Batch().find("TVINS") != std::string::npos;
    };
    PutDatedProgram("kit/TORVENIX", 1988, 10, 23);
    // TVINS needs three things at once: TORVENIX dated 24 October 1988 or later, a name given with
    // -l, and no -q. The three calls that expect false lack just one of them each.
    EXPECT_FALSE(installsSet("-lMY.PRS"));
    PutDatedProgram("kit/TORVENIX", 1988, 10, 24);
    EXPECT_FALSE(installsSet("-m"));
    EXPECT_FALSE(installsSet("-lMY.PRS -q"));
    EXPECT_TRUE(installsSet("-lMY.PRS"));
    EXPECT_THAT(Batch(), HasSubstr("\nTVINS MY.PRS @OTIXFNTS.DAT /l /fout\n"));
}

// Nor does it leave an earlier run's batch file beside files that were not written for it.
TEST_F(MenuCommandLine, NoFailedFileOperationPassesForSuccess) {
    constexpr std::string_view EARLIER = "of an earlier run";
    WithEachFailure(
        [&](const Failure& failure) {
            for (const std::string name : {"OTIXTMP.BAT", "PHASE.ONE", "OTIXFNTS.DAT"})
                PutFile(name, EARLIER);
            failure.Arm(host);
            const Outcome outcome = Run("PORT US FACE0003 12");
            EXPECT_EQ(outcome.status, host.Failed() ? 1 : 0);
            // The check for existence comes first so that FileText is not asked for a file that is
            // gone. A batch file with other text than the earlier one counts as written by this
            // run.
            const bool batch = std::filesystem::exists("OTIXTMP.BAT"),
                       earlier = batch && FileText("OTIXTMP.BAT") == EARLIER;
            // A new batch file and a failure exclude each other; after a failure the batch file is
            // either the earlier one or absent.
            EXPECT_EQ(batch && !earlier, !host.Failed());
            // While the earlier batch file is still there it can be run, so the two files that
            // belong to it must be the earlier ones as well. Once it is gone, their contents are
            // not checked.
            if (earlier) {
                EXPECT_EQ(FileText("PHASE.ONE"), EARLIER);
                EXPECT_EQ(FileText("OTIXFNTS.DAT"), EARLIER);
            }
            return host.Failed();
        },
        {Operation::File});
}

}  // namespace
