/*
 * Reads the printer settings from tambfont.pro, looked up on the path, and turns printer names
 * into model codes. The parser takes the fields in a fixed order and must also step over the
 * unused ones, or the later fields would be read from the wrong place. Errors stay in the
 * TextReader and are looked at once, after the parse, when FatalTextError prints the message and
 * ends the program.
 */
#include "fontfiles/printing/profile.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/names.h"
#include "platform/program.h"
#include "platform/search.h"
#include "platform/text.h"

namespace {

constexpr size_t CONTEXT_LENGTH = 100;
constexpr size_t LONGEST_PRINTER_NAME = 55;
constexpr int NUMBER_FIELDS = 3, PROFILE_NAME_FIELDS = 2, LONGEST_BACKSPACE_STRING = 4;

// A word has to match exactly. The bare words parallel and serial mean the first port of their
// kind.
constexpr struct {
    std::string_view word;
    PrinterPort port;
} PORTS[] = {
    {"parallel", PrinterPort::Lpt1}, {"lpt1", PrinterPort::Lpt1},        {"lpt2", PrinterPort::Lpt2},
    {"lpt3", PrinterPort::Lpt3},     {"serial", PrinterPort::Com1},      {"com1", PrinterPort::Com1},
    {"com2", PrinterPort::Com2},     {"file", PrinterPort::CaptureFile},
};

constexpr struct {
    std::string_view name;
    PrinterModel model;
} MODELS[] = {
    {"laserjet", PLAIN_LASERJET},
    {"laserjet+", 273},
    {"laserjetii", 277},
    {"laserjetii+1m", 278},
    {"laserjetii+2m", 279},
    {"laserjetii+4m", 280},
    {"canon", 306},
    {"canon1", 306},
    {"canon2", 307},
};

// The comma is optional, because ReadValue may have taken it along with the value before.
void SkipLabel(TextReader& reader) {
    reader.MatchChar(',');
    reader.ReadProfileToken();
}

// A token can come with its separator attached, and one is cut off, so "lpt1," gives "lpt1".
std::string ReadValue(TextReader& reader) {
    std::string value = reader.ReadProfileToken();
    if (value.ends_with(',') || value.ends_with(';'))
        value.pop_back();
    return value;
}

PrinterPort PortOfWord(std::string_view word) {
    for (const auto& known : PORTS)
        if (known.word == word)
            return known.port;
    return PrinterPort::Standard;
}

void SkipBackspaceString(TextReader& reader) {
    // The closing comma or semicolon is looked for before the count is checked, so four numbers
    // pass and a fifth fails.
    for (int count = 0; reader && !reader.MatchChar(',') && !reader.MatchChar(';'); ++count) {
        if (count == LONGEST_BACKSPACE_STRING)
            reader.Fail("Profile backspace string too long");
        reader.ReadNumber();
    }
}

}  // namespace

// The fields that are passed over belong to the printing products, which share the file.
PrinterProfile ParsePrinterProfile(TextReader& reader) {
    PrinterProfile profile;
    profile.found = true;
    reader.ReadProfileToken();
    // PrinterModelCode compares with lowercase names, so the name is stored in that form.
    profile.printerName = LowercaseString(reader.ReadWord(",").substr(0, LONGEST_PRINTER_NAME));
    // A comma right after the name means that no port is given, and the profile keeps its default
    // one.
    if (!reader.MatchChar(','))
        profile.port = PortOfWord(ReadValue(reader));
    for (int field = 0; field < NUMBER_FIELDS; ++field) {
        SkipLabel(reader);
        reader.ReadNumber();
    }
    SkipLabel(reader);
    SkipBackspaceString(reader);
    SkipLabel(reader);
    profile.fontPath = DosName(ReadValue(reader));
    for (int field = 0; field < PROFILE_NAME_FIELDS; ++field) {
        SkipLabel(reader);
        ReadValue(reader);
    }
    return profile;
}

PrinterProfile ReadPrinterProfile() {
    const auto name = FindOnPath("tambfont.pro");
    const auto text = name ? ReadTextFile(*name) : std::nullopt;
    // A profile that is not found or cannot be read is no error; the caller gets the default
    // settings.
    if (!text)
        return {};
    TextReader reader(*text);
    PrinterProfile profile = ParsePrinterProfile(reader);
    if (!reader)
        FatalTextError(reader.Error(), reader.Rest());
    // Without a font path, the fonts are taken to lie beside the profile.
    if (profile.fontPath.empty())
        profile.fontPath = DirectoryPart(*name);
    return profile;
}

PrinterModel PrinterModelCode(std::string_view printerName) {
    for (const auto& known : MODELS)
        if (known.name == printerName)
            return known.model;
    // An unlisted name that starts with 0 is read as the model number itself, cut to 16 signed
    // bits, so 65535 would become -1. Other unlisted names count as a plain LaserJet.
    return printerName.starts_with('0') ? static_cast<int16_t>(LeadingInteger(printerName).value_or(0))
                                        : PLAIN_LASERJET;
}

void SetDefaultPrinterName(std::string& printerName) { printerName = DEFAULT_PRINTER_NAME; }

void FatalTextError(std::string_view message, std::optional<std::string_view> unread) {
    Print("%s", message);
    // Ctrl-Z is the end mark of DOS text files, and nothing from it on is shown. When there is
    // none, find gives npos, the largest size_t, so the minimum is CONTEXT_LENGTH.
    if (unread)
        Print("\njust before: %s\n", unread->substr(0, std::min(unread->find('\x1A'), CONTEXT_LENGTH)));
    ExitProgram(1);
}
