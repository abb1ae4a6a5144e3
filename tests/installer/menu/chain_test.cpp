// The real programs, from the menus' batch file to the fonts.

#include <gmock/gmock.h>

#include "fontfiles/formats/house_font.h"
#include "fontfiles/formats/soft_font.h"
#include "installer/menu/installer.h"
#include "platform/names.h"
#include "platform/text.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each test has a folder of its own, where the menu program leaves a batch file for RunBatch to
// play. The settings are declared after the sandbox and so are undone before it goes.
struct InstallChain : testing::Test {
    static void RunBatch() {
        const Outcome outcome = RunCommand({"RUNBAT", "OTIXTMP.BAT"});
        EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    }

    // Splits at each blank, so an argument that contains one cannot be passed this way.
    static void Install(std::string_view arguments) {
        EXPECT_EQ(RunCommand(Split("OTIXMENU " + std::string(arguments), ' ')).status, 0) << arguments;
        RunBatch();
    }

    static SoftFontFile SoftFont(const std::string& name) {
        const SoftFontFile font = ReadSoftFont(FileBytes(name));
        EXPECT_EQ(font.fault, SoftFontFault::None) << name;
        return font;
    }

    Sandbox sandbox;
    ScopeGuard path = ScopedSetting("PATH", KV_BIN_DIR), outlines = ScopedSetting("OLXDIR", "");
};

TEST_F(InstallChain, LeavesTheFontsAndTheirList) {
    // Names carry ten times the size: 10 becomes TR100, and the range 20:24 gives 20, 22 and 24.
    // The list is exact, so the batch file and the bitmaps must be gone too.
    Install("-q 2PORT US FREE0001 10 12 20:24");
    EXPECT_THAT(FolderContents(), ElementsAre("OTIXFNTS.DAT", "TR100RPN.USP", "TR120RPN.USP", "TR200RPN.USP",
                                              "TR220RPN.USP", "TR240RPN.USP"));
}

TEST_F(InstallChain, TheBitmapsOfAnInterruptedRunNeverBecomeAnotherFont) {
    EXPECT_EQ(RunCommand(Split("OTIXMENU PORT US FREE0001 72", ' ')).status, 0);
    const std::string batch = FileText("OTIXTMP.BAT");
    // Cutting the batch off before its first OTIXFILE plays an interruption: a bitmap has been
    // made but not yet used.
    PutFile("OTIXTMP.BAT", batch.substr(0, batch.find("OTIXFILE")));
    RunBatch();
    // Without a leftover bitmap the rest of the test would prove nothing, so it stops here.
    ASSERT_THAT(FolderContents(), testing::Contains("otixrgx.bmp"));

    // An outline that the generator cannot read, but that is there.
    PutFile("LOST0005.OLX", "no outline");
    const auto here = ScopedSetting("OLXDIR", ".");
    EXPECT_EQ(RunCommand(Split("OTIXMENU PORT US LOST0005 12", ' ')).status, 0);
    // Not RunBatch, which expects success: here the batch has to fail.
    EXPECT_EQ(RunCommand({"RUNBAT", "OTIXTMP.BAT"}).status, 1);
    // Neither the old bitmap nor a font made from it under the new name may remain.
    EXPECT_THAT(FolderContents(), ElementsAre("LOST0005.OLX"));
}

TEST_F(InstallChain, AFileSizeLimitLeavesNoBatchFileForTheNewCharacterSet) {
    // This run succeeds and leaves its files behind, so the limited one starts in a folder that
    // already has a batch file for another character set.
    EXPECT_EQ(RunCommand(Split("OTIXMENU -q PORT US FREE0001 12", ' ')).status, 0);
    // Room for the character set and the font list, not for the batch file.
    const Outcome limited = RunCommand({"/bin/sh", "-c", "ulimit -f 2 && exec OTIXMENU -q PORT PC FREE0001 10:24"});
    EXPECT_EQ(limited.status, 1);
    EXPECT_THAT(limited.out, HasSubstr("Error: Unable to create batch file.\n"));
    // What was written before is taken back.
    EXPECT_THAT(FolderContents(), testing::IsEmpty());
}

TEST_F(InstallChain, MakesTheFourSoftFontFormats) {
    for (const std::string format : {"PORT", "LAND", "2PORT", "2LAND"}) {
        // True for 2LAND as well. The two formats of one orientation share a file name, so the
        // second replaces the first.
        const bool landscape = format.ends_with("LAND");
        Install("-d " + format + " R8 FREE0007 14");
        const SoftFontFile font = SoftFont(landscape ? "HV140BPN.R8L" : "HV140BPN.R8P");
        EXPECT_EQ(font.header.orientation, landscape ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT) << format;
        EXPECT_EQ(font.header.symbolSet, SymbolSetValue(8, 'U')) << format;
        EXPECT_EQ(font.header.typeface, 4) << format;
        EXPECT_GT(font.CharCount(), 180) << format;
    }
}

TEST_F(InstallChain, MakesTheFourHouseFormatsAtTheirResolutions) {
    // All four write COUS12.FON, and the differing versions show that each run replaced the font
    // of the one before.
    const struct {
        std::string format;
        int version, hdpi;
    } cases[] = {{"LASER", 4, 300}, {"FX", 2, 240}, {"LQ", 3, 180}, {"MX", 1, 120}};
    for (const auto& c : cases) {
        Install("-d " + c.format + " US FREE0009 12");
        const auto font = ReadHouseHeader(FileBytes("COUS12.FON"));
        // Has to stop the test, since the lines below dereference font.
        ASSERT_TRUE(font) << c.format;
        EXPECT_EQ(font->header.version, c.version);
        // A tenth of an inch in dots: 30 at 300 to the inch, 12 at 120.
        EXPECT_EQ(font->table['M'].advance, c.hdpi / 10) << "ten characters to the inch, " << c.format;
    }
}

TEST_F(InstallChain, MakesScreenFontsAndKernFiles) {
    Install("-k -s96,96 LASER US FREE0001 18");
    // Without -k, so the only kern file is that of the first font.
    Install("-s96,48 LQ US FREE0002 18");
    EXPECT_THAT(FolderContents(), ElementsAre("TR180IPN.USS", "TRUS18.FON", "TRUS18.FOS", "TRUS18.KRN", "TRUSI18.FON"));
    // 18 points are a quarter of an inch, or 24 dots at 96 to the inch, and a digit takes half of
    // that. The other font has 48 only vertically, so its advance is 12 dots too, held in quarters
    // of a dot.
    EXPECT_EQ(ReadHouseHeader(FileBytes("TRUS18.FOS")).value().table['0'].advance, 12);
    EXPECT_EQ(SoftFont("TR180IPN.USS").chars['0'].value().descriptor.deltaX, 12 * QUARTERS_PER_DOT);
}

TEST_F(InstallChain, AnObliqueAngleLeansTheStems) {
    // Both runs write the same file, so the size is taken before the next run overwrites it.
    const auto sizeOfI = [](const std::string& flags) {
        Install(flags + " PORT US FREE0005 24");
        return SoftFont("HV240RPN.USP").chars['I'].value().raster.size;
    };
    const Size upright = sizeOfI("-d"), leaning = sizeOfI("-d -o45");
    EXPECT_NEAR(leaning.width, upright.width + upright.height, 2);
}

TEST_F(InstallChain, HandsTheFontsToTheInstallationProgramsThroughFoldersWithBlanks) {
    // Each program only logs its name and arguments in brackets, which shows where an argument
    // with a blank was kept whole. It logs them only if the font list is there and not empty.
    for (const std::string name : {"ZEL", "MOK", "TRUD", "TVINS", "TORVENIX"})
        PutProgram("my kit/" + name, "test -s OTIXFNTS.DAT && printf '[%s]' " + name + " \"$@\" >> log; echo >> log");
    for (const std::string name : {"OTIX.DAT", "US.QMF", "FREE0001.OLX"})
        PutFile("my kit/" + name, FileBytes(KV_DATA_DIR "/" + name));
    // Creates the target folder, with a file that the installation must leave alone.
    PutFile("new fonts/other", "");
    const auto kitFirst = ScopedSetting("PATH", sandbox.Path("my kit") + ":" KV_BIN_DIR);

    ScriptedHost host;
    host.Type("\r\rv\r\r\r12\r\ry");
    // Four questions, one per program: y, then n after a ? that is passed over, then Y and y. The
    // second program, MOK, is therefore missing from the log.
    host.consoleKeys = "y?nYy";
    const Outcome menus = RunEntry(InstallerMain, {"-fnew fonts", "-lmy set"});
    EXPECT_THAT(menus.out, HasSubstr("for Ventura Publisher (Y/N)?n\n"));
    RunBatch();
    EXPECT_EQ(FileText("log"),
              "[ZEL][/fnew fonts][/ar][/s+][@OTIXFNTS.DAT][/ko]\n"
              "[TRUD][/fnew fonts][/ar][/s+][@OTIXFNTS.DAT][/ko]\n"
              "[TVINS][my set][@OTIXFNTS.DAT][/fnew fonts]\n");
    EXPECT_THAT(FolderContents("new fonts"), ElementsAre("TR120RPN.USP", "TR120RPN.USS", "other"));

    host.Type("\r\r\r\r\r12\r\ry");
    // Now only the second question gets a yes. No folder is given this time, so MOK is handed the
    // current one under its DOS name.
    host.consoleKeys = "nynn";
    RunEntry(InstallerMain, {});
    RunBatch();
    // The log still holds the lines of the first round, so only its end is compared.
    EXPECT_THAT(FileText("log"),
                testing::EndsWith("]\n[MOK][/f" + DosName(sandbox.Path()) + "][/ar][/s-][@OTIXFNTS.DAT][/ko]\n"));
}

}  // namespace
