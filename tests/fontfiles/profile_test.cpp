/*
 * Writes small printer profiles into a sandbox and compares what ReadPrinterProfile makes of them:
 * the printer's name, its port and the font path, or the message and exit status when the text is
 * malformed. The reader is given no file name and looks for tambfont.pro itself, so PutFile must
 * come before the call. The last test turns printer names into model codes and needs no file.
 */
#include "fontfiles/printing/profile.h"

#include <gmock/gmock.h>

#include "platform/format.h"
#include "platform/names.h"
#include "tests/support/sandbox.h"

namespace {

// The caller supplies the separator that ends the path, as the default "fonts," does. Numbers go
// in before path, in the order of the profile's lines, not of the parameters.
std::string Profile(std::string_view printer, std::string_view path = "fonts,", std::string_view numbers = "08 20 08") {
    return Format(
        "printer %s\r\ncolumns 80, rows -24AB tab 8,\r\nback %s;\r\npath %s\r\nupright a.prf; turned \"\"\r\n\x1A",
        printer, numbers, path);
}

}  // namespace

TEST(PrinterProfile, GivesPrinterPortAndPath) {
    const struct {
        std::string text, name;
        PrinterPort port;
        std::string path;
    } cases[] = {
        {Profile("LaserJetII lpt2", "c:\\fonts"), "laserjetii", PrinterPort::Lpt2, "c:\\fonts"},
        {Profile("canon,"), "canon", PrinterPort::Standard, "fonts"},
        {Profile("canon2 ,", "/my/fonts;"), "canon2", PrinterPort::Standard, "C:\\my\\fonts"},
        {Profile("x LPT1,", "\"a \"\"b\"\"\","), "x", PrinterPort::Standard, "a \"b\""},
        {Profile("x serial,", "\"\""), "x", PrinterPort::Com1, ""},
        {Profile("x file ,", ";"), "x", PrinterPort::CaptureFile, ""},
    };
    const Sandbox sandbox;
    for (const auto& c : cases) {
        PutFile("tambfont.pro", c.text);
        const PrinterProfile profile = ReadPrinterProfile();
        EXPECT_TRUE(profile.found);
        EXPECT_EQ(profile.printerName, c.name);
        EXPECT_EQ(profile.port, c.port) << c.text;
        EXPECT_EQ(profile.fontPath, c.path);
    }
}

TEST(PrinterProfile, IsLookedForAlongThePath) {
    const Sandbox sandbox;
    const auto path = ScopedSetting("PATH", sandbox.Path("bin"));
    EXPECT_FALSE(ReadPrinterProfile().found);
    EXPECT_EQ(ReadPrinterProfile().printerName, "laserjet+");
    // The name is matched in upper case too. An empty path then becomes the directory that held
    // the profile, with a closing backslash.
    PutFile("bin/TAMBFONT.PRO", Profile("canon,", "\"\""));
    EXPECT_EQ(ReadPrinterProfile().fontPath, DosName(sandbox.Path("bin")) + '\\');
}

// The quoted rest of the text stops after 100 characters: "+80" and 97 of the 200 z. A fifth
// backspace number is one too many, and \x1A ends the file even inside quotes.
TEST(PrinterProfile, AMalformedOneEndsTheProgram) {
    const struct {
        std::string text, output;
    } cases[] = {
        {"p x, a +80" + std::string(200, 'z'), "Expecting an integer\njust before: +80" + std::string(97, 'z') + '\n'},
        {"p x, a AB, b", "Expecting an integer\njust before: , b"},
        {"p x, a 123456789012345678901xy", "Number is too long\njust before: xy"},
        {"", "Expecting an integer"},
        {Profile("x,", "f", "1 2 3 4 5"), "Profile backspace string too long\njust before: 5;"},
        {"p x, \"a\x1A\" 80", "Unexpected end-of-file"},
    };
    const Sandbox sandbox;
    for (const auto& c : cases) {
        PutFile("tambfont.pro", c.text);
        const Outcome outcome = RunEntry([](const Arguments&) { return ReadPrinterProfile(), 0; }, {});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.out, testing::StartsWith(c.output));
    }
}

// A leading 0 introduces a model number, so "0280" gives 280 and "0abc" gives 0. Plain "280" is
// taken as a name and gets 272, as the empty name does.
TEST(PrinterProfile, NamesGiveModels) {
    const std::pair<const char*, int> cases[] = {{"laserjetii+2m", 279}, {"canon", 306}, {"0280", 280}, {"0abc", 0},
                                                 {"280", 272},           {"", 272}};
    for (const auto& [name, model] : cases)
        EXPECT_EQ(PrinterModelCode(name), model) << name;
}
