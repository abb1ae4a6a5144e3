/*
 * Tests the three steps that set text on a circle, preparation, layout and composition, mostly by
 * calling their entry functions through RunEntry. The steps hand work on through files: a job file
 * with a text file, then an info file, jobs for the characters and batch files, and at last a TIFF
 * image. The tests change the fixture's job, let a helper write it to disk and run a step, then
 * compare status, files and log. A preparation or layout that refuses its input must leave no
 * batch file that could carry the run on.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "installer/generator/char_set_file.h"
#include "platform/files.h"
#include "platform/format.h"
#include "tests/support/failures.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"
#include "tests/textimage/images.h"
#include "textimage/circle_job.h"
#include "textimage/programs.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class CircleSteps : public testing::Test {
protected:
    // The sandbox member is built before this body runs, so both files land in its folder. The
    // outline is empty, which these steps accept, and the blank in its name makes the batch files
    // quote it.
    CircleSteps() {
        PutFile("my face.olx", "");
        PutBlockFont("rolvrgx.bmp");
    }

    // Writes the job as it stands, so a test must change the job before this call. The outline is
    // named without its extension.
    int Prepare(const std::string& outline = "my face") {
        EXPECT_TRUE(WriteCircleJob(job, UNNUMBERED_JOB));
        return RunEntry(CirclePreparationMain, {outline}).status;
    }

    // Moves the text into a file that the job names and stores the job under 7, the number that
    // RunLayout passes; the two must stay equal.
    void PutPreparedJob() {
        PutFile("rolcxxxx.str", job.text);
        job.textFile = "rolcxxxx.str";
        EXPECT_TRUE(WriteCircleJob(job, 7));
    }

    // The step deletes the job it reads, so each run needs PutPreparedJob before it.
    static Outcome RunLayout() { return RunEntry(CircleLayoutMain, {"my face.olx", "rolvrgx.bmp", "7"}); }

    int LayOut() {
        PutPreparedJob();
        return RunLayout().status;
    }

    // Reading a job removes its file, so this works once after each Prepare.
    static CircleJob NextJob() {
        CircleJob next;
        ReadCircleJob(next, UNNUMBERED_JOB);
        return next;
    }

    Sandbox sandbox;
    CircleJob job{.pointSize = 12,
                  .centreAngle = 0,
                  .referenceRadius = 100,
                  .radiusAdjustment = 0,
                  .textRadius = 110,
                  .directionFlag = 0,
                  .text = "AB",
                  .outputFile = "out.tif"};
};

TEST_F(CircleSteps, JobFileKeepsWhatItDoesNotReplace) {
    ASSERT_TRUE(WriteCircleJob({}, 3));
    EXPECT_EQ(TextOf("rolc0003.ifo"),
              "-1.0\n-1.000\n-1.000\n32000\n-1.000\n2\n0\n0\n-1.000\n0.000\n300\n300\n\n\n\n\n");

    // The first line is no number and is read as 0.0. The job's own text and output name outlast
    // the empty line and other.tif, the map path takes its DOS form, and the line after the last
    // field is dropped.
    PutFile("rolc0003.ifo", "x\n2\n3\n4\n5\n256\n7\n8\n9\n10\n11\n12\n\nt.str\nother.tif\n/maps/m.qmf\nextra\n");
    ReadCircleJob(job, 3);
    EXPECT_FALSE(FileExists("rolc0003.ifo"));
    // The direction field holds 256, which is not zero and still does not count as reversed; the
    // number is written back unchanged.
    EXPECT_FALSE(job.Reversed());
    ASSERT_TRUE(WriteCircleJob(job, UNNUMBERED_JOB));
    EXPECT_EQ(TextOf("rolcxxxx.ifo"),
              "0.0\n2.000\n3.000\n4\n5.000\n256\n7\n8\n9.000\n10.000\n11\n12\nAB\nt.str\nout.tif\nC:\\maps\\m.qmf\n");
}

TEST(CircleJob, ReferenceRadius) {
    const struct {
        int adjustment, direction;
        double radius;
    } cases[] = {{0, 0, 296}, {0, 1, 312}, {-10, 0, 196}, {100, 0, 596}};
    // For a text radius of 300 at 12 points the reference lies 4 inside in direction 0 and 12
    // outside in direction 1. An adjustment of 100 adds 300, but -10 takes off 100, so the two
    // signs have different scales.
    for (const auto& c : cases) {
        const CircleJob job{
            .pointSize = 12, .radiusAdjustment = c.adjustment, .textRadius = 300, .directionFlag = c.direction};
        EXPECT_DOUBLE_EQ(ReferenceRadius(job), c.radius);
    }
}

TEST_F(CircleSteps, PreparationWritesTheGeneratorBatch) {
    PutFile("m.qmf", "0U\n66 300\n");
    job.mapFile = "m.qmf";
    job.text = "AB\\999";
    job.obliqueAngle = 12.5;
    ASSERT_EQ(Prepare(), 0);
    // The old bitmap is deleted before RGX starts, so one found afterwards is RGX's own. The -1
    // stands where a numbered run has its job number.
    EXPECT_EQ(TextOf("rolcxxxx.bat"),
              "ECHO OFF \necho [job1] > rolctmp.job\necho bmapname1=rolvrgx.bmp >> rolctmp.job\n"
              "echo rle=1 >> rolctmp.job\necho kerning=1 >> rolctmp.job\necho font=\"my face.olx\" >> rolctmp.job\n"
              "echo vdpi=300 >> rolctmp.job\necho hdpi=300 >> rolctmp.job\necho csd=rolcxxxx.csd >> rolctmp.job\n"
              "echo point1=12.0 >> rolctmp.job\necho obl_angle=12.500 >> rolctmp.job\n"
              "IF EXIST rolvrgx.bmp DEL rolvrgx.bmp \nRGX rolctmp.job\nDEL rolctmp.job\nDEL rolcxxxx.csd\n"
              "rolvcir2 \"my face.olx\" rolvrgx.bmp -1\nrolctmp.bat\n");
    // A keeps its own code because the map has no line for it, the line "66 300" sends B to 300,
    // and \999 gets no slot although it stays in the text file.
    CharSetFile slots{};
    slots['A'] = 'A';
    slots['B'] = 300;
    EXPECT_EQ(ParseCharSet(FileBytes("rolcxxxx.csd")), slots);
    EXPECT_EQ(FileText(NextJob().textFile), job.text);
}

TEST_F(CircleSteps, PreparationEstimatesOrDefers) {
    job.pointSize = 0;
    job.arcAngle = 90;
    job.textRadius = 1000;
    job.text = "WMAAwm  \\0";  // 2264 dots
    ASSERT_EQ(Prepare(), 0);
    // A quarter of a circle of radius 1000 is 1570.8 dots long, and 100 * 1570.8 / 2264 is 69.38;
    // the expected size is that value cut, not rounded, to a tenth.
    EXPECT_EQ(NextJob().pointSize, 69.3);
    EXPECT_THAT(TextOf("rolcxxxx.bat"), EndsWith("-1\nDEL rolvrgx.bmp\nrolcpts.bat\n"));

    // Without a reference radius the next job gets a text radius of 0, which asks the layout to
    // work one out, and the batch goes on with rolcrad.bat instead of rolcpts.bat.
    job.referenceRadius = 0;
    ASSERT_EQ(Prepare(), 0);
    EXPECT_EQ(NextJob().textRadius, 0);
    EXPECT_THAT(TextOf("rolcxxxx.bat"), EndsWith("-1\nDEL rolvrgx.bmp\nrolcrad.bat\n"));
}

TEST_F(CircleSteps, PreparationRefusesBeforeWriting) {
    PutFile("a>b.olx", "");
    EXPECT_EQ(Prepare("missing"), -1);
    EXPECT_EQ(Prepare("a>b"), 1);
    // No arc is given here, so a size of 0 cannot be estimated as in the test above; 0.04 becomes
    // 0.0 with the single decimal of the job file.
    for (const double points : {0.0, 0.04, 1e300, std::nan("")}) {
        job.pointSize = points;
        EXPECT_EQ(Prepare(), 1) << points;
    }
    // The size is still not a number from the last round, yet the status is -2: the missing text
    // file is noticed first.
    job.text = "@missing";
    EXPECT_EQ(Prepare(), -2);
    EXPECT_THAT(FolderContents(), ElementsAre("ROLVERR.LOG", "a>b.olx", "my face.olx", "rolvrgx.bmp"));
}

TEST_F(CircleSteps, LayoutWritesAJobForEachCharacter) {
    job.obliqueAngle = 10;
    ASSERT_EQ(LayOut(), 0);
    // With the kerning the text is 10 - 2 + 6 = 14 dots wide, so the middle of B lies 4 dots right
    // of the text's middle. Over the text radius, 4 / 110 radians are 2.0835 degrees, the
    // rot_angle below. The offsets follow the reference radius: 100 + 100 * sin(2.0835) - 3 is
    // 100.6, cut to 100.
    EXPECT_EQ(TextOf("rolcinfo.ifo"),
              "bitsize=260\ncharsize=20\noutput=out.tif\nxcenter=100\nycenter=100\n"
              "char=65\nbitmap=BITM0000.BMP \nxoffset=93\nyoffset=0\n"
              "char=66\nbitmap=BITM0001.BMP \nxoffset=100\nyoffset=0\n");
    EXPECT_EQ(TextOf("rolc0001.jab"),
              "[job1]\nfont=my face.olx\nbmapname1=rolvrgx.bmp\nrle=1\nvdpi=300\nhdpi=300\ncsd=rolc0001.chr\n"
              "point1= 12.0\nrot_angle=  2.0835\nobl_angle=10.000\n");
    EXPECT_EQ(ParseCharSet(FileBytes("rolc0001.chr")).value()['B'], 'B');
    // The batch file deletes itself in its last line; DOS reads a batch file line by line, so
    // nothing could follow that.
    EXPECT_THAT(
        TextOf("rolctmp.bat"),
        EndsWith("ECHO A\nIF EXIST rolvrgx.bmp DEL rolvrgx.bmp \nRGX rolc0001.jab > NUL\n"
                 "IF EXIST BITM0001.BMP DEL BITM0001.BMP \nren rolvrgx.bmp BITM0001.BMP\ndel rolc0001.jab\n"
                 "del rolc0001.chr\nECHO B\nrolvcir3 rolcinfo.ifo\nDEL BITM0001.BMP\nDEL BITM0000.BMP\n"
                 "DEL rolcinfo.ifo\nIF EXIST rolcrad.bat DEL rolcrad.bat\nIF EXIST rolcpts.bat DEL rolcpts.bat\n"
                 "DEL rolctmp.bat"));

    // At the bottom, in the other direction, B turns the opposite way: 360 - 2.0835 = 357.9165.
    job.directionFlag = 1;
    job.centreAngle = 180;
    ASSERT_EQ(LayOut(), 0);
    EXPECT_THAT(TextOf("rolcinfo.ifo"), HasSubstr("BITM0000.BMP \nxoffset=93\nyoffset=199\n"));
    EXPECT_THAT(TextOf("rolc0001.jab"), HasSubstr("rot_angle=357.9165\n"));
}

TEST_F(CircleSteps, NoCharacterChangesABatchLineOrEndsTheText) {
    // A batch line would act on these characters as redirection, pipe, variable or line end, so
    // the progress lines show their decimal codes, such as \62 for '>'.
    job.text = "><|%\" \\n\\200\\0A";
    ASSERT_EQ(LayOut(), 0);
    for (const std::string shown : {"\\62", "\\60", "\\124", "\\37", "\\34", "(space)", "\\10", "\\200"})
        EXPECT_THAT(TextOf("rolctmp.bat"), HasSubstr("\nECHO " + shown + '\n'));
    EXPECT_THAT(TextOf("rolcinfo.ifo"), testing::Not(HasSubstr("char=0")));
}

TEST_F(CircleSteps, LayoutFinishesEstimates) {
    const std::string rerun = "rolvcir1 \"my face.olx\"\nif NOT ERRORLEVEL 1 rolcxxxx.bat\n";
    job.text = std::string(200, 'A');
    job.arcAngle = 90;
    job.textRadius = 1000;
    ASSERT_EQ(LayOut(), 0);
    // The 200 letters take 2000 dots at 12 points and the arc offers 1570.8, so the size becomes
    // 12 * 1570.8 / 2000 = 9.4.
    EXPECT_EQ(TextOf("rolcpts.bat"), rerun);
    EXPECT_THAT(TextOf("rolcxxxx.ifo"), StartsWith("9.4\n0.000\n100.000\n0\n1000.000\n0\n0\n0\n0.000\n"));

    // Now the radius is sought: 2000 dots over a quarter turn give 2000 / 1.5708 = 1273.24, and
    // the reference lies 4 inside it, at 1269.24.
    job.textRadius = 0;
    ASSERT_EQ(LayOut(), 0);
    EXPECT_EQ(TextOf("rolcrad.bat"), rerun);
    EXPECT_THAT(TextOf("rolcxxxx.ifo"), StartsWith("12.0\n0.000\n1269.240\n0\n1273.240\n0\n0\n0\n0.000\n"));
    EXPECT_EQ(TextOf("ROLVERR.LOG"),
              "**** INFO: ( 90.0 degrees) point size =   9.4\n**** INFO: ( 90.0 degrees) text radius = 1269.24\n");
}

TEST_F(CircleSteps, LayoutRefusesImpossibleCircles) {
    // A text radius of 0 is a request only together with an arc, so the first case fails. The
    // block font has no '?', which leaves no width to estimate from.
    const std::function<void(CircleJob&)> faults[] = {
        [](CircleJob& j) { j.textRadius = 0; },
        [](CircleJob& j) { j.referenceRadius = -3; },
        [](CircleJob& j) { j.referenceRadius = 1e12; },
        [](CircleJob& j) { j.centreAngle = std::nan(""); },
        [](CircleJob& j) { j.arcAngle = 90, j.text = "?"; },
        [](CircleJob& j) { j.arcAngle = 360, j.textRadius = 0; },
        [](CircleJob& j) { j.arcAngle = 90, j.textRadius = 0, j.radiusAdjustment = 200; },
    };
    for (const auto& fault : faults) {
        const auto restore = ScopedValue(job, CircleJob(job));
        fault(job);
        PutFile("ROLVERR.LOG", "");
        // The batch of the preparation step may call rolcrad.bat after the layout, so an old one
        // must not survive a refusal.
        PutFile("rolcrad.bat", "stale");
        EXPECT_EQ(LayOut(), 1) << &fault - faults;
        EXPECT_THAT(TextOf("ROLVERR.LOG"), HasSubstr("**** Error(rolvcir2): "));
        EXPECT_THAT(FolderContents(), ElementsAre("ROLVERR.LOG", "my face.olx", "rolcxxxx.str", "rolvrgx.bmp"));
    }
}

TEST_F(CircleSteps, AFailedLayoutLeavesNoBatchFileToRun) {
    for (const int arc : {0, 90}) {
        const char* batch = arc == 0 ? "rolctmp.bat" : "rolcpts.bat";
        job.arcAngle = arc;
        WithEachFailure([&](const Failure& failure) {
            // The old batch file is removed and the job written before the failure is armed, so
            // that only the layout itself meets the failure.
            RemoveFile(batch);
            PutPreparedJob();
            ScriptedHost host;
            failure.Arm(host);
            const Outcome outcome = RunLayout();
            // A remark that the log cannot take is shown instead, and does no harm.
            const bool harmless =
                !host.Failed() || (!failure.lasting && outcome.err.find("**** INFO") != std::string::npos);
            EXPECT_EQ(outcome.status, harmless ? 0 : 1);
            EXPECT_EQ(FileExists(batch), harmless);
            return host.Failed();
        });
    }
}

TEST_F(CircleSteps, ALayoutNamesTheFileThatItCannotWriteAndAFullDisk) {
    PutPreparedJob();
    // A disk of its own, filled but for some pages. The step frees one as it deletes its job; each file takes one.
    const struct {
        // With the freed page, 0 leaves room for rolc0000.chr alone and 1 for rolc0000.jab as
        // well, since each character's .chr is written before its .jab.
        int pagesLeft;
        const char* file;
    } cases[] = {{0, "rolc0000.jab"}, {1, "rolc0001.chr"}};
    for (const auto& c : cases) {
        // The private mount namespace allows the mount without root and drops it when the command
        // ends. The files are copied, so the second case still finds them.
        const Outcome run =
            RunCommand({"unshare", "-rm", "sh", "-c",
                        Format("mkdir -p full && mount -t tmpfs -o size=1m none full && "
                               "cp \"my face.olx\" rolvrgx.bmp rolcxxxx.str rolc0007.ifo full && cd full && "
                               "head -c $((($(stat -f -c %%a .) - %d) * $(stat -f -c %%S .))) /dev/zero >filler && "
                               "exec rolvcir2 \"my face.olx\" rolvrgx.bmp 7",
                               c.pagesLeft)});
        EXPECT_EQ(run.status, 1) << c.file;
        // The log cannot take it either.
        EXPECT_EQ(run.err, Format("**** Error(rolvcir2): Unable to write file: '%s': the disk is full.\n", c.file));
    }

    // A disk with room says nothing of one.
    std::filesystem::create_directory("rolc0001.jab");
    ScriptedHost host;
    EXPECT_EQ(LayOut(), 1);
    EXPECT_EQ(TextOf("ROLVERR.LOG"), "**** Error(rolvcir2): Unable to write file: 'rolc0001.jab'.\n");
    EXPECT_EQ(host.tones, (std::vector<Tone>{{500, 10}}));
}

TEST_F(CircleSteps, CompositionMeasuresFromTheCentre) {
    PutBlockFont("BITM0000.BMP");
    PutBlockFont("BITM0003.BMP", false);
    const std::string info =
        "charsize=20\nremark\noutput=out.tif\nxcenter=100\nycenter=100\n"
        "char=65\nbitmap=BITM0000.BMP \nxoffset=90\nyoffset=30\nchar=66\nbitmap=BITM0003.BMP "
        "\nxoffset=150\nyoffset=170\n";
    const auto compose = [](const std::string& text) {
        PutFile("info", text);
        return RunEntry(CircleCompositionMain, {"info"}).status;
    };
    ASSERT_EQ(compose(info + "char=0\nchar=65\n"), 0);
    // A's pen is at 90 - 100 = -10 and 30 - 100 = -70. Its block starts one dot further right and
    // stands on that row: x -9 to -2, y -79 to -70.
    EXPECT_EQ(ReadImage("out.tif"), ImageOf({{-9, -2, -79, -70}, {51, 54, 65, 70}}));
    EXPECT_THAT(TextOf("ROLVERR.LOG"), EndsWith(" 170 190\n90 30\n150 170\n"));

    const Bytes good = FileBytes("out.tif");
    EXPECT_EQ(compose(info + "char=65\nbitmap=gone.bmp\n"), 1);
    EXPECT_THAT(TextOf("ROLVERR.LOG"), EndsWith("**** Error(rolvcir3): Unable to open input file: 'gone.bmp'.\n"));
    // This is the largest int, so adding a glyph's place to it would overflow; the step refuses it
    // and the earlier image stays.
    EXPECT_EQ(compose(info + "xoffset=2147483647\n"), 1);
    EXPECT_EQ(FileBytes("out.tif"), good);
}

}  // namespace
