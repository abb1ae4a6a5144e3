// Characters to and from picture files, and the editing of a lone image.
#include <map>

#include "editor/font/working_font.h"
#include "editor/windows/mapping.h"
#include "fontfiles/formats/pcx.h"
#include "fontfiles/formats/tiff.h"
#include "framework/raster/bitmap.h"
#include "platform/format.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/netpbm.h"

namespace {

using testing::ElementsAre;

struct Pictures : EditorTest {
    ScriptedHost& Read(char code, const std::string& name) {
        return host.Type(std::string("fr") + code + "\r\r" + name + "\r");
    }
    ScriptedHost& Write(char code, const std::string& name) {
        return host.Type(std::string("fw") + code + "\r\r" + name + "\r");
    }

    void ExpectChar(int code, const CharPicture& picture) {
        host.Then([=] { EXPECT_EQ(Drawn(code), picture); });
    }

    // Of another program's making, with no description.
    static void PutForeignTiff(const std::string& name, const CharPicture& picture) {
        const DotRows dots = CharOfPicture(picture).dots;
        PutFile("in.pbm", Pbm(dots.size, dots.bytes));
        Piped("pnmtotiff -miniswhite -output " + name + " in.pbm");
    }

    // Of a picture larger than any bitmap, the portion whose corners are given. A portion without a description
    // stands on the baseline, so the bitmap's row y is the portion's row height - y.
    ScriptedHost& ReadPortion(Rect area) {
        return host.Sees("Image size")
            .Type(Format("%d\r%d\r", area.x0, area.y0))
            .Type(Format("%d\r%d\r", area.x1, area.y1));
    }

    // Clicks a shown pixel of the current window that `wanted` accepts, and keeps it.
    void ClickShownPixel(std::function<bool(Point)> wanted) {
        host.Then([this, wanted] {
            const Rect shown = CurrentWindow()->shown;
            for (int y = shown.Centre().y; y <= shown.y1; ++y)
                for (int x = shown.Centre().x; x <= shown.x1; ++x)
                    if (wanted({x, y})) {
                        clicked = {x, y};
                        return QueueInput(PixelToCellCentre(clicked, *CurrentWindow()).value());
                    }
            FAIL() << "no such pixel is shown";
        });
        host.Press().Release();
    }

    static std::string PbmOf(const CharPicture& picture) {
        const DotRows dots = CharOfPicture(picture).dots;
        return Pbm(dots.size, dots.bytes);
    }

    const CharPicture p = SampleFont().at('p');
    Point clicked;
};

TEST_F(Pictures, ACharacterSurvivesEachFormat) {
    for (const char* name : {"p.tif", "p.edf", "p.pcx"}) {
        Write('p', name);
        Read('A', name);
        // A PCX has no place for bearings or the baseline.
        ExpectChar('A', name[2] == 'p' ? CharPicture{4, 0, 7, p.rows} : p);
        host.Then(ExpectWindowsAsRedrawn);
    }
    host.Then([] { EXPECT_TRUE(WorkingFont().modified); });
    Edit();
    EXPECT_EQ(FileText("p.edf"), "1 1 11\n\r***\n\r*  *\n\r*  *\n\r*  *\n\r***\n\r*\n\r*\n\r");
    EXPECT_EQ(Piped("tifftopnm p.tif"), Pbm({4, 7}, CharOfPicture(p).dots.bytes));
}

TEST_F(Pictures, AMereAdvanceSurvivesTheFormatsThatHoldBearings) {
    for (const auto& [code, name] : {std::pair{'A', "space.tif"}, {'B', "space.edf"}}) {
        Write(' ', name);
        Read(code, name);
        ExpectChar(code, SampleFont().at(' '));
    }
    Edit();
}

TEST_F(Pictures, ARangeGoesToNumberedFilesAndComesBack) {
    host.Type("fwA\rC\rimg*.edf\r").Sees("is not").Type(" ").Type("gdA\rB\r");
    host.Type("frA\rB\rimg*.edf\r").Then([] { EXPECT_EQ(DrawnFont(), SampleFont()); });
    Edit();
    EXPECT_THAT(FolderContents(), ElementsAre("img65.edf", "img66.edf", "test.fon"));
}

TEST_F(Pictures, AnEditFileKeepsAllItsInkInPlaceAndNamesWhatItSkips) {
    PutFile("a.edf", "-2 3 20\n  **\t  *\n\n   *\n");
    Read('A', "a.edf").Sees("Invalid character 9").Type(" ");
    ExpectChar('A', {8, 0, 13, {"##..#", ".....", ".#..."}});
    Edit();
}

TEST_F(Pictures, WhatIsCutOrTooLargeLeavesTheCharacterAsItWas) {
    const Bytes pcx = EncodePcx(CharOfPicture(NoisePicture({40, 40})).dots);
    PutFile("cut.pcx", ByteView(pcx).first(pcx.size() - 20));
    PutFile("wide.pcx", EncodePcx(DotRows{{801, 2}}));
    PutFile("tall.edf", "0 0 500\n" + Piped("yes '*' | head -n 650"));
    Write('B', "cut.tif").Then([] { std::filesystem::resize_file("cut.tif", FileBytes("cut.tif").size() - 2); });
    for (const auto& [name, message] : {std::pair{"wide.pcx", "801 wide"}, {"tall.edf", "650 high"}})
        Read('A', name).Sees(message).Type(" ");
    Read('A', "test.fon").Sees("not a valid").Type("\x1b");
    Piped("pgmramp -lr 40 30 | pnmtotiff > gray.tif");
    Piped("pbmmake -g 40 30 | pgmtoppm red-blue | pnmtotiff -indexbits=1 > palette.tif");
    PutFile("empty.tif", "");
    const struct {
        std::string name, kind, why;
    } unreadable[] = {{"gray.tif", "a TIFF", "bits to a dot.  Try again"},
                      {"palette.tif", "a TIFF", "palette"},
                      {"cut.tif", "a TIFF", "damaged or cut"},
                      {"cut.pcx", "a PCX", "damaged or cut"},
                      {"empty.tif", "a TIFF", "it is empty"}};
    for (const auto& c : unreadable)
        Read('A', c.name).Sees(c.name + " is " + c.kind).Sees(c.why).Type("\x1b");
    ExpectChar('A', SampleFont().at('A'));
    host.Then([] { EXPECT_FALSE(WorkingFont().modified); });
    Edit();
}

TEST_F(Pictures, ARangeGoesOnPastAPictureTooLargeToRead) {
    const CharPicture x = SampleFont().at('x');
    PutFile("img65.pcx", EncodePcx(CharOfPicture(x).dots));
    PutFile("img66.pcx", EncodePcx(DotRows{{801, 2}}));
    PutFile("img67.pcx", EncodePcx(CharOfPicture(p).dots));
    host.Type("frA\rC\rimg*.pcx\r").Sees("801 wide").Type(" ");
    host.Then([&] {
        EXPECT_EQ(Drawn('A'), (CharPicture{5, 0, 5, x.rows}));
        EXPECT_EQ(Drawn('B'), SampleFont().at('B'));
        EXPECT_EQ(Drawn('C'), (CharPicture{4, 0, 7, p.rows}));
    });
    Edit();
}

TEST_F(Pictures, OfALargeTiffAPortionIsRead) {
    const CharPicture page = NoisePicture({900, 20}, 3, 100);
    PutForeignTiff("page.tif", page);
    Read('A', "page.tif").Sees("900 by 20").Type("900\r0\r").Sees("too large").Type(" ").Type("3\r5\r").Type("12\r6\r");
    ExpectChar('A', {10, 0, 2, {"##########", "##########"}});
    Read('A', "page.tif").Type("897\r0\r").Sees("dimensions").Key(KEY_INSERT).Sees("default 3").Type("\r1\r");
    ExpectChar('A', {3, 0, 1, {"###"}});
    Edit();
}

TEST_F(Pictures, TurnedTextCanBeReadIntoACharacter) {
    ASSERT_EQ(RunCommand({"ROLVFONT", "rotate", "FREE0001", "Hi", "hi.tif", "--points", "12", "--angle", "330"}).status,
              0);
    const std::string plain =
        Piped("tifftopnm hi.tif | pnmcrop -white | pnmtoplainpnm | tail -n +3 | tr -cd 01 | tr 01 '.#'");
    Read('A', "hi.tif").Then([&] {
        std::string dots;
        for (const std::string& row : Drawn('A').rows)
            dots += row;
        EXPECT_EQ(dots, plain);
    });
    Edit();
}

TEST_F(Pictures, InImageModeExitWritesTheImageAndStaysUntilItHas) {
    PutForeignTiff("logo.tif", {.rows = {"#.#"}});
    const Bytes original = FileBytes("logo.tif");
    ClickPixel({1, 1}).host.Type("se").Sees("already exists").Type("\x1b").Sees("without saving").Type(" ");
    // The picture is read again, in three file operations, just before it is written.
    host.Type("se").Sees("already exists").Then([&] { host.FailFrom(Operation::File, 5); }).Type("y");
    host.Sees("Disk write error").Type(" ").Sees("Was not able").Type(" ");
    host.Then([&] {
        host.Fail(Operation::File, 0);
        EXPECT_EQ(FileBytes("logo.tif"), original);
    });
    host.CtrlC().Sees("lose all").Type("n").Type("sey");
    EXPECT_EQ(EditUntilExit({"logo.tif", "A", "/x"}).status, 0);
    EXPECT_EQ(Piped("tifftopnm logo.tif"), Pbm({3, 1}, Bytes{0xE0}));
}

TEST_F(Pictures, InImageModeAPortionGoesBackIntoTheWholePicture) {
    CharPicture page = NoisePicture({1000, 700}, 5, 3);
    PutForeignTiff("big.tif", page);
    const Rect area{100, 402, 50, 351};
    const int height = area.Height();
    ReadPortion(area);
    host.Then([&] { EXPECT_EQ(Drawn('A').rows.size(), size_t(height)); });
    ClickShownPixel([&](Point pixel) { return page.rows[area.y0 + height - pixel.y][area.x0 + pixel.x] == '.'; });
    host.Type("se").Sees("already exists").Then([&] { host.FailFrom(Operation::File, 5); }).Type("y");
    host.Sees("Disk write error").Type(" ").Sees("Was not able").Type(" ");
    host.Then([&] {
        host.Fail(Operation::File, 0);
        EXPECT_EQ(Piped("tifftopnm big.tif"), PbmOf(page));
    });
    host.Type("se").Sees("already exists").Type("y");
    EXPECT_EQ(EditUntilExit({"big.tif", "A", "/x"}).status, 0);

    page.rows[area.y0 + height - clicked.y][area.x0 + clicked.x] = '#';
    EXPECT_TRUE(Piped("tifftopnm big.tif") == PbmOf(page));
    EXPECT_EQ(RunCommand({"tiffinfo", "big.tif"}).err, "");
}

TEST_F(Pictures, InImageModeAPortionGoesBackInThePicturesFillOrder) {
    CharPicture page = NoisePicture({900, 30}, 5, 3);
    PutForeignTiff("plain.tif", page);
    Piped("tiffcp -f lsb2msb plain.tif page.tif");
    const Rect area{600, 639, 2, 21};
    ReadPortion(area);
    ClickShownPixel([&](Point pixel) { return page.rows[area.y1 + 1 - pixel.y][area.x0 + pixel.x] == '.'; });
    host.Type("se").Sees("already exists").Type("y");
    EXPECT_EQ(EditUntilExit({"page.tif", "A", "/x"}).status, 0);

    page.rows[area.y1 + 1 - clicked.y][area.x0 + clicked.x] = '#';
    EXPECT_TRUE(Piped("tifftopnm page.tif 2>/dev/null") == PbmOf(page));
    EXPECT_THAT(Piped("tiffinfo page.tif"), testing::HasSubstr("FillOrder: lsb-to-msb"));
}

TEST_F(Pictures, InImageModeInkBeyondThePortionIsLeftOutOnlyWhenTheUserAgrees) {
    const CharPicture page = NoisePicture({900, 20}, 7, 20);
    PutForeignTiff("wide.tif", page);
    const Rect area{500, 509, 5, 14};
    ReadPortion(area);
    ClickShownPixel([&](Point pixel) { return !RectAt({0, 1}, SizeOf(area)).Contains(pixel); });
    host.Type("se").Sees("already exists").Type("y").Sees("lies outside").Type("n").Sees("without saving").Type(" ");
    host.Then([] { EXPECT_TRUE(CurrentWindow()->buffer->modified); });
    host.Type("se").Sees("already exists").Type("y").Sees("lies outside").Type("y");
    EXPECT_EQ(EditUntilExit({"wide.tif", "A", "/x"}).status, 0);
    EXPECT_TRUE(Piped("tifftopnm wide.tif") == PbmOf(page));
}

// A character would be cut down to its ink, which here has blank margins on three sides. The window shows the fourth
// side's edge.
TEST_F(Pictures, InImageModeAPictureReadWholeGoesBackAtItsSize) {
    const Size size{24, 16};
    CharPicture page{.rows = std::vector(size.height, std::string(size.width, '.'))};
    for (int y = 4; y < 12; ++y)
        page.rows[y].replace(12, 12, 12, '#');
    PutForeignTiff("m.tif", page);
    // Without a description the picture stands on the baseline, so its row is the height less the bitmap's.
    const auto inside = [&](Point pixel) { return RectAt({0, 1}, size).Contains(pixel); };
    ClickShownPixel([&](Point pixel) { return !inside(pixel); });
    ClickShownPixel([&](Point pixel) { return inside(pixel) && page.rows[size.height - pixel.y][pixel.x] == '.'; });
    host.Type("se").Sees("already exists").Type("y").Sees("Write the picture without it").Type("y");
    EXPECT_EQ(EditUntilExit({"m.tif", "A", "/x"}).status, 0);

    page.rows[size.height - clicked.y][clicked.x] = '#';
    EXPECT_TRUE(Piped("tifftopnm m.tif") == PbmOf(page));
    EXPECT_EQ(RunCommand({"tiffinfo", "m.tif"}).err, "");
}

TEST_F(Pictures, InImageModeAPcxGoesBackAtItsSize) {
    const Size size{24, 16};
    CharPicture page{.rows = std::vector(size.height, std::string(size.width, '.'))};
    page.rows[5].replace(12, 6, 6, '#');
    PutFile("m.pcx", EncodePcx(CharOfPicture(page).dots));
    ClickShownPixel([&](Point pixel) {
        return RectAt({0, 1}, size).Contains(pixel) && page.rows[size.height - pixel.y][pixel.x] == '.';
    });
    host.Type("se").Sees("already exists").Type("y");
    EXPECT_EQ(EditUntilExit({"m.pcx", "A", "/x"}).status, 0);
    page.rows[size.height - clicked.y][clicked.x] = '#';
    EXPECT_EQ(FileBytes("m.pcx"), EncodePcx(CharOfPicture(page).dots));
}

// One blank dot is how a picture of nothing is written, so what is drawn on it is the whole picture.
TEST_F(Pictures, InImageModeAPictureOfNothingTakesWhatIsDrawn) {
    Bytes file = TiffWriteHeader(TIFF_BLANK_SIZE, "0 3 8");
    file.push_back(0);
    PutFile("none.tif", file);
    ClickShownPixel([](Point) { return true; });
    host.Type("se").Sees("already exists").Type("y");
    EXPECT_EQ(EditUntilExit({"none.tif", "A", "/x"}).status, 0);
    EXPECT_EQ(Piped("tifftopnm none.tif"), Pbm({1, 1}, Bytes{0x80}));
}

// The toolkit's own picture places itself by its description, so its rows are counted from its top row.
TEST_F(Pictures, InImageModeAPictureKeepsItsPlaceDescriptionAndResolution) {
    const Size size{40, 20};
    CharPicture page = NoisePicture(size, 9, 30);
    for (int y = 0; y < size.height; ++y)
        page.rows[y][0] = page.rows[y][size.width - 1] = '.';
    const DotRows dots = CharOfPicture(page).dots;
    Bytes file =
        TiffWriteHeader(size, "-3 2 30", TiffFillOrder::HighBitFirst, {{600, 1}, {600, 1}, TiffResolutionUnit::Inch});
    file.insert(file.end(), dots.bytes.begin(), dots.bytes.end());
    PutFile("own.tif", file);
    const int top = 30 - 7;
    ClickShownPixel([&](Point pixel) {
        return RectAt({0, top - size.height + 1}, size).Contains(pixel) && page.rows[top - pixel.y][pixel.x] == '.';
    });
    host.Type("se").Sees("already exists").Type("y");
    EXPECT_EQ(EditUntilExit({"own.tif", "A", "/x"}).status, 0);

    page.rows[top - clicked.y][clicked.x] = '#';
    EXPECT_TRUE(Piped("tifftopnm own.tif") == PbmOf(page));
    const TiffInfo written = TiffOpen(FileBytes("own.tif"));
    EXPECT_EQ(written.description, "-3 2 30");
    EXPECT_THAT(Piped("tiffinfo own.tif"), testing::HasSubstr("Resolution: 600, 600 pixels/inch"));
}

TEST_F(Pictures, InImageModeAPictureSwappedWhileItIsEditedIsLeftAsItIs) {
    CharPicture page = NoisePicture({900, 20}, 4, 30);
    PutForeignTiff("w.tif", page);
    PutForeignTiff("other.tif", NoisePicture({900, 20}, 5, 30));
    const Bytes original = FileBytes("w.tif"), swapped = FileBytes("other.tif");
    const Rect area{500, 519, 5, 14};
    const auto dot = [&](Point pixel) -> char& { return page.rows[area.y1 + 1 - pixel.y][area.x0 + pixel.x]; };
    ReadPortion(area);
    ClickShownPixel([&](Point pixel) { return RectAt({0, 1}, SizeOf(area)).Contains(pixel) && dot(pixel) == '.'; });
    // One that is gone is not called another picture.
    host.Then([] { std::filesystem::remove("w.tif"); });
    host.Type("se").Sees("w.tif can no longer be read").Type(" ").Sees("without saving").Type(" ");
    host.Then([&] { PutFile("w.tif", swapped); });
    host.Type("se").Sees("already exists").Type("y").Sees("no longer the").Type(" ").Sees("without saving").Type(" ");
    host.Then([&] {
        EXPECT_EQ(FileBytes("w.tif"), swapped);
        EXPECT_TRUE(CurrentWindow()->buffer->modified);
    });
    // Also while the question whether to write over it is up.
    host.Then([&] { PutFile("w.tif", original); });
    host.Type("se").Sees("already exists").Then([&] { PutFile("w.tif", swapped); }).Type("y").Sees("no longer the");
    host.Type(" ").Sees("without saving").Type(" ").Then([&] { EXPECT_EQ(FileBytes("w.tif"), swapped); });
    // The same bytes again, even in a new file, are the picture that was read.
    host.Then([&] {
        std::filesystem::remove("w.tif");
        PutFile("w.tif", original);
    });
    host.Type("se").Sees("already exists").Type("y");
    EXPECT_EQ(EditUntilExit({"w.tif", "A", "/x"}).status, 0);
    dot(clicked) = '#';
    EXPECT_TRUE(Piped("tifftopnm w.tif") == PbmOf(page));
}

TEST_F(Pictures, InImageModeANewNameStartsALargeBlankImage) {
    host.Then([] { EXPECT_EQ(CurrentWindow()->buffer->BitmapSize(), LARGEST_BITMAP); });
    ClickPixel({400, 100}).host.Type("se");
    EXPECT_EQ(EditUntilExit({"new.edf", "A", "/x"}).status, 0);
    EXPECT_EQ(FileText("new.edf"), "0 0 107\n\r*\n\r");
}

// An edit file is the character itself, and goes back as one even after the character was stored in the font.
TEST_F(Pictures, InImageModeAnEditFileGoesBackAfterItsCharacterWasStored) {
    PutFile("a.edf", "0 0 9\n\r*\n\r");
    ClickPixel({2, 2}).host.Type("}{se").Sees("already exists").Type("y");
    EXPECT_EQ(EditUntilExit({"a.edf", "A", "/x"}).status, 0);
    EXPECT_EQ(FileText("a.edf"), "0 0 9\n\r* *\n\r");
}

// Every command that can write a file, aimed at the picture's own name. The picture is 24 by 16 dots and stands on the
// baseline, so the pixel (13, 8) is its dot in column 13 and row 8. What writes puts the picture back whole with that
// dot, in the format that it was read in whatever its name says; the rest leaves the file byte for byte as it was.
TEST(PicturesInImageMode, EveryCommandThatWritesToThePictureKeepsItWhole) {
    CharPicture page{.rows = std::vector(16, std::string(24, '.'))};
    page.rows[5].replace(12, 6, 6, '#');
    CharPicture dotted = page;
    dotted.rows[8][13] = '#';
    const DotRows before = CharOfPicture(page).dots, after = CharOfPicture(dotted).dots;
    const auto asTiff = [](const DotRows& dots) {
        Bytes file = TiffWriteHeader(dots.size, "");
        file.insert(file.end(), dots.bytes.begin(), dots.bytes.end());
        return file;
    };
    // What the user sees and answers after the command, and whether the picture is then as it was.
    using Answers = std::vector<std::pair<std::string, std::string>>;
    const Answers written{{"already exists", "y"}};
    const Answers replaced{{"already exists", "y"}, {"holds the picture", " "}, {"use Quit", " "}};
    const struct {
        std::string command;  // '@' stands for the picture's name, and '#' for a click on another character
        Answers answers;
        bool refused;
        std::string end;
    } commands[] = {
        {"fwA\r\r\r", written, false, "sq"},   // FILE, Write image, taking the name offered
        {"fwA\r\r@\r", written, false, "sq"},  // the same with the name typed
        {"se", written, false, ""},            // Exit & save
        {"}#se", {{"already exists", "y"}, {"was not read", " "}, {"use Quit", " "}}, true, "sq"},
        {"}#fwB\r\r@\r", {{"already exists", "y"}, {"was not read", " "}}, true, "sq"},
        {"fs@\r", {{"is the picture being", "\x1b"}}, true, "sqy"},  // FILE, Save font
        {"sw@\r", {{"is the picture being", "\x1b"}}, true, "sq"},   // SYSTEM, Write configuration
        // Another picture read into another character leaves the picture guarded, and the one that goes back.
        // What was edited beside the picture can only go into a font, which is offered once the picture is back.
        {"frB\r\rq.tif\rse", {{"already exists", "y"}, {"save font as", "b.fon\r"}}, false, ""},
        {"frB\r\rq.tif\rfs@\r", {{"is the picture being", "\x1b"}}, true, "sqy"},
        {"frB\r\rq.tif\rsw@\r", {{"is the picture being", "\x1b"}}, true, "sqy"},
        {"frB\r\rq.tif\rfwB\r\r@\r", {{"already exists", "y"}, {"was not read", " "}}, true, "sqy"},
        // Its character stored in the font on the way, and opened again or not.
        {"}{se", written, false, ""},
        {"}se", written, false, ""},
        // Commands that move the character's columns, or change it in the font, or only its bearings.
        {"cc100\r100\rse", written, false, ""},
        {"gsA\r\r3\r4\rse", written, false, ""},
        {"frA\r\rq.tif\rse", replaced, true, "sqy"},
        {"gdA\r\rse",
         {{"defined in font", " "}, {"already exists", "y"}, {"holds the picture", " "}, {"use Quit", " "}},
         true,
         "sqy"},
        {"fmtest.fon\rB\r\rA\rse", replaced, true, "sqy"},
        {"}#crA\rse", replaced, true, "sqy"},
        {"flntest.fon\rse", replaced, true, "sq"},
    };
    const struct {
        std::string name;
        bool tiff;
    } pictures[] = {{"p.tif", true}, {"p.pcx", false}, {"t.pcx", true}, {"c.tif", false}};
    for (const auto& picture : pictures)
        for (const auto& c : commands) {
            const std::string row = picture.name + " " + c.command;
            EditorSession session;
            const Bytes original = picture.tiff ? asTiff(before) : EncodePcx(before);
            PutFile(picture.name, original);
            PutFile("q.tif", asTiff(after));
            std::string command = c.command;
            if (const size_t at = command.find('@'); at != std::string::npos)
                command.replace(at, 1, picture.name);
            if (const size_t click = command.find('#'); click != std::string::npos) {
                session.host.Type(command.substr(0, click));
                // Wherever the next character's window is.
                session.host.Then(
                    [] { QueueInput(PixelToCellCentre(CurrentWindow()->shown.Centre(), *CurrentWindow()).value()); });
                session.host.Press().Release();
                command.erase(0, click + 1);
            } else {
                session.ClickPixel({13, 8});
            }
            session.host.Type(command);
            for (const auto& [seen, typed] : c.answers)
                session.host.Sees(seen).Type(typed);
            session.host.Type(c.end);
            EXPECT_EQ(session.EditUntilExit({picture.name, "A", "/x"}).status, 0) << row;
            const DotRows& dots = c.refused ? before : after;
            EXPECT_EQ(FileBytes(picture.name), picture.tiff ? asTiff(dots) : EncodePcx(dots)) << row;
        }
}

// A character is stored cut down to its ink, here from column 12 of the picture, when the window moves on to the next
// one, and opened from there when it comes back: its column 3 is then the picture's column 15.
TEST_F(Pictures, InImageModeACharacterStoredAndOpenedAgainGoesBackInPlace) {
    CharPicture page{.rows = std::vector(16, std::string(24, '.'))};
    page.rows[5].replace(12, 6, 6, '#');
    PutFile("p.pcx", EncodePcx(CharOfPicture(page).dots));
    ClickPixel({13, 8}).host.Type("}{");
    ClickPixel({3, 9}).host.Type("fwA\r\r\r").Sees("already exists").Type("y").Type("sqy");
    EXPECT_EQ(EditUntilExit({"p.pcx", "A", "/x"}).status, 0);
    page.rows[8][13] = page.rows[7][15] = '#';
    EXPECT_EQ(FileBytes("p.pcx"), EncodePcx(CharOfPicture(page).dots));
}

// Another program's ResolutionUnit, stored as LONG rather than SHORT, as other readers take it too.
void StoreUnitAsLong(const std::string& name) {
    Bytes file = FileBytes(name);
    const auto at = [&](size_t offset) { return size_t{file[offset]} | size_t{file[offset + 1]} << 8; };
    const size_t directory = at(4) | at(6) << 16;
    for (size_t entry = directory + 2; entry < directory + 2 + 12 * at(directory); entry += 12)
        if (at(entry) == 296)
            file[entry + 2] = 4;
    PutFile(name, file);
}

// Pictures of other programs with entries that change how their dots are shown. Those that can be kept go back with
// the picture and its dot in column 13 and row 8; with a second page or an entry that cannot be kept, the file is left
// as it was.
TEST(PicturesInImageMode, KeepWhatChangesHowTheyAreShownOrAreLeftAsTheyWere) {
    CharPicture page{.rows = std::vector(16, std::string(24, '.'))};
    page.rows[5].replace(12, 6, 6, '#');
    CharPicture dotted = page;
    dotted.rows[8][13] = '#';
    const std::string at600 = " -xresolution 600 -yresolution 600 -resolutionunit inch in.pbm > x.tif";
    const std::string tiff = "pnmtotiff -miniswhite" + at600;
    const struct {
        std::string make;
        bool unitAsLong = false;
        std::string refusal = "";
    } cases[] = {
        {tiff + " && tiffset -s 274 3 x.tif"},
        {"pnmtotiff -minisblack" + at600},
        {"pnmtotiff -miniswhite -xresolution 1200 -yresolution 1200 -resolutionunit inch in.pbm > x.tif", true},
        {tiff + " && tiffcp x.tif x.tif two.tif && mv two.tif x.tif", false, "than one"},
        {tiff + " && tiffset -s 286 2.5 x.tif", false, "its XPosition entry"},
    };
    const std::string shown = " | grep -E 'Orientation|Photometric|Resolution'";
    for (const auto& c : cases) {
        EditorSession session;
        PutFile("in.pbm", Pbm(CharOfPicture(dotted).dots.size, CharOfPicture(dotted).dots.bytes));
        Piped(c.make + " && mv x.tif wanted.tif");
        PutFile("in.pbm", Pbm(CharOfPicture(page).dots.size, CharOfPicture(page).dots.bytes));
        Piped(c.make);
        if (c.unitAsLong) {
            StoreUnitAsLong("x.tif");
            StoreUnitAsLong("wanted.tif");
        }
        const Bytes original = FileBytes("x.tif");
        session.ClickPixel({13, 8}).host.Type("se").Sees("already exists").Type("y");
        if (!c.refusal.empty())
            session.host.Sees(c.refusal).Type(" ").Sees("use Quit").Type(" ").Type("sq");
        EXPECT_EQ(session.EditUntilExit({"x.tif", "A", "/x"}).status, 0) << c.make;
        if (!c.refusal.empty()) {
            EXPECT_EQ(FileBytes("x.tif"), original) << c.make;
            continue;
        }
        EXPECT_EQ(Piped("tifftopnm x.tif"), Piped("tifftopnm wanted.tif")) << c.make;
        EXPECT_EQ(Piped("tiffinfo x.tif" + shown), Piped("tiffinfo wanted.tif" + shown)) << c.make;
    }
}

struct UnreadablePicture {
    std::string make, why;  // the commands that make it, and a part of the reason given
};

// Opened in image mode, each picture is named with the reason, and the editor goes on without touching it. The kind
// is as the message has it, "a TIFF". The given files are there for the commands to start from.
void ExpectNamedAndLeftAsItWas(const std::string& name, const std::string& kind,
                               std::span<const UnreadablePicture> pictures,
                               const std::map<std::string, Bytes>& given = {}) {
    for (const auto& c : pictures) {
        EditorSession session;
        for (const auto& [givenName, bytes] : given)
            PutFile(givenName, bytes);
        Piped(c.make);
        const Bytes picture = FileBytes(name);
        const auto before = FolderContents();
        session.host.Sees(name + " is " + kind).Sees(c.why).Type(" ").Type("se");
        EXPECT_EQ(session.EditUntilExit({name, "A", "/x"}).status, 0) << c.make;
        EXPECT_EQ(FileBytes(name), picture) << c.make;
        EXPECT_EQ(FolderContents(), before) << c.make;
    }
}

// Each case makes x.tif of 40 by 30 dots.
TEST(PicturesThatCannotBeRead, AreNamedWithTheReasonAndLeftAsTheyWere) {
    const std::string bilevel = "pbmmake -g 40 30 | pnmtotiff -miniswhite > in.tif && ";
    const std::string twoColours = "pbmmake -g 40 30 | pgmtoppm red-blue | pnmtotiff -indexbits=1";
    const UnreadablePicture cases[] = {
        {"pgmramp -lr 40 30 | pnmtotiff > x.tif", "has 8 bits"},
        {"pgmramp -lr 40 30 | pnmdepth 15 | pnmtotiff > x.tif", "has 4 bits"},
        {"pgmramp -lr 40 30 | pgmtoppm red | pnmtotiff -truecolor > x.tif", "has 24 bits"},
        {bilevel + "cp in.tif x.tif && tiffset -s 277 3 x.tif", "has 3 bits"},
        {twoColours + " > x.tif", "palette"},
        {twoColours + " > in.tif && tiffcp -c packbits in.tif x.tif", "palette"},
        {bilevel + "tiffcp -c lzw in.tif x.tif", "LZW"},
        {bilevel + "tiffcp -c g3 in.tif x.tif", "Group 3"},
        {bilevel + "tiffcp -c g4 in.tif x.tif", "Group 4"},
        {bilevel + "tiffcp -c zip in.tif x.tif", "Deflate"},
        {bilevel + "tiffcp -t -w 16 -l 16 in.tif x.tif", "in strips"},
        // Its directory is cut off, or lies beyond the file.
        {bilevel + "head -c 100 in.tif > x.tif", "damaged or cut"},
        {bilevel +
             "cp in.tif x.tif && printf '\\377\\377\\377\\177' | dd of=x.tif bs=1 seek=4 conv=notrunc 2>/dev/null",
         "damaged or cut"},
        // Cut inside the mark, or inside the rows of the toolkit's own layout, or with its strip beyond the end.
        {bilevel + "head -c 2 in.tif > x.tif", "damaged or cut"},
        {bilevel + "head -c 3 in.tif > x.tif", "damaged or cut"},
        {"head -c 250 own.tif > x.tif", "damaged or cut"},
        {"cp own.tif x.tif && printf '\\377\\377\\377\\177' | dd of=x.tif bs=1 seek=90 conv=notrunc 2>/dev/null",
         "damaged or cut"},
        {bilevel + "tiffcp -8 in.tif x.tif", "a BigTIFF"},
        // A TIFF by its name alone.
        {": > x.tif", "it is empty"},
        {"echo hello > x.tif", "a TIFF header"},
    };
    Bytes own = TiffWriteHeader({40, 30}, "0 0 37");
    own.resize(own.size() + BytesForDots(40) * 30, 0x5A);
    ExpectNamedAndLeftAsItWas("x.tif", "a TIFF", cases, {{"own.tif", own}});
}

// Each case makes x.pcx of 40 by 30 dots, and the editor reads a PCX of one or two bits to a dot.
TEST(PicturesThatCannotBeRead, AsPcxAreNamedWithTheReasonAndLeftAsTheyWere) {
    const std::string colours = "pgmramp -lr 40 30 | pgmtoppm red-blue | ppmtopcx ";
    const std::string bilevel = "pbmmake -g 40 30 | ppmtopcx > in.pcx && ";
    const UnreadablePicture cases[] = {
        {colours + "-8bit > x.pcx", "has 8 bits"},
        {colours + "-24bit > x.pcx", "has 24 bits"},
        // The third byte says how the rows are encoded, and 0 is not at all.
        {bilevel + "cp in.pcx x.pcx && printf '\\000' | dd of=x.pcx bs=1 seek=2 conv=notrunc 2>/dev/null",
         "not run-length"},
        {bilevel + "head -c 60 in.pcx > x.pcx", "damaged or cut"},
        // Inside its rows: each is one run of two bytes, and the file ends between those of the seventeenth.
        {bilevel + "head -c 161 in.pcx > x.pcx", "damaged or cut"},
        {": > x.pcx", "it is empty"},
        {"echo hello > x.pcx", "a PCX header"},
        // The first byte of a PCX is a line feed, and the second its version.
        {"printf '\\nhello\\n' > x.pcx", "a PCX header"},
    };
    ExpectNamedAndLeftAsItWas("x.pcx", "a PCX", cases);
}

TEST(PicturesThatCannotBeRead, AsEditFilesAreNamedWithTheReasonAndLeftAsTheyWere) {
    const UnreadablePicture cases[] = {{": > x.edf", "it is empty"}, {"echo hello > x.edf", "three"}};
    ExpectNamedAndLeftAsItWas("x.edf", "an edit file", cases);
}

// A font is read as one whatever its name, and a picture whatever its first byte.
TEST(PicturesThatCannotBeRead, AreNeverWhatCanBeRead) {
    {
        EditorSession session;
        std::filesystem::copy("test.fon", "font.tif");
        session.host.Sees("font.tif is Kestrevon font").Type(" ");
        session.host.Then([] { EXPECT_EQ(DrawnFont(), SampleFont()); });
        session.Edit({"font.tif", "A", "/x"});
    }
    EditorSession session;
    // The first byte of a PCX is a line feed.
    PutFile("a.edf", "\n0 0 9\n*\n");
    session.host.Then([] { EXPECT_THAT(Drawn('A').rows, ElementsAre("#")); });
    session.Edit({"a.edf", "A", "/x"});
}

}  // namespace
