// The printer profile, tambfont.pro: which printer there is, on which port, and where the fonts lie.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fontfiles/formats/text_reader.h"

// The PC's own numbering: a kind of port, plus its number from 0.
enum class PrinterPort {
    Standard = 0,
    CaptureFile = 1,
    Com1 = 0x40,
    Com2,
    Lpt1 = 0x80,
    Lpt2,
    Lpt3,
};

// A profile may give any number, so a model is told by its bits.
using PrinterModel = int;
constexpr PrinterModel PLAIN_LASERJET = 272;
constexpr int CANON_BITS = 0x60;
constexpr bool IsCanon(PrinterModel model) { return (model & CANON_BITS) != 0; }

constexpr std::string_view DEFAULT_PRINTER_NAME = "laserjet+";

struct PrinterProfile {
    bool found = false;
    std::string printerName{DEFAULT_PRINTER_NAME};  // in lower case
    PrinterPort port = PrinterPort::Standard;
    std::string fontPath;  // a DOS name
};

// The reader is false afterwards when the text is malformed.
PrinterProfile ParsePrinterProfile(TextReader& reader);

// Looks in the current folder and along the PATH. A malformed profile ends the program. Start-up hands the port and
// the model to SelectPrinter.
PrinterProfile ReadPrinterProfile();

// PLAIN_LASERJET for a name that is not known.
PrinterModel PrinterModelCode(std::string_view printerName);
void SetDefaultPrinterName(std::string& printerName);

// Prints the message and, for a file, the beginning of what was not read; then ends the program with status 1.
[[noreturn]] void FatalTextError(std::string_view message, std::optional<std::string_view> unread = std::nullopt);
