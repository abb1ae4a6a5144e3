// The output to the printer, and the plain commands of its two languages, PCL and Canon's.
//
// Bytes are gathered and sent in bulk, so a command that prints goes like this:
//
//     if (CheckPrinterReady()) {
//         PrinterInit();
//         while (... && !PrinterStopped())
//             ...
//     }
//     PrinterFinish();
#pragma once

#include <cstdint>
#include <string_view>

#include "fontfiles/printing/profile.h"
#include "platform/bytes.h"
#include "platform/format.h"

// What PCL's commands and most of Canon's begin with.
constexpr uint8_t ESC = 0x1B, CSI = 0x9B;

// For start-up: forgets all that went before. The capture file, pfont.cap, is made at once.
void SelectPrinter(PrinterPort port, PrinterModel model);

// Tries a parallel or serial port with one NUL and a short time-out, and tells the user when it is not ready. False
// too once the print has been stopped.
bool CheckPrinterReady();
// Drops all output until PrinterFinish. It happens by itself, after a message, when the user gives up on a port that is
// not ready or a file cannot be written.
void StopPrinter();
bool PrinterStopped();
// Ends a print: sends what is still gathered, which may show a message. False when the print was stopped.
bool PrinterFinish();

void PrinterPutByte(uint8_t byte);
void PrinterPutBytes(ByteView bytes);
// Text, with a CR before each LF.
void PrinterPutString(std::string_view text);

template <class... Args>
void PrinterPrintf(FormatText<Args...> format, const Args&... arguments) {
    PrinterPutString(Format<Args...>(format, arguments...));
}

// From here on the printer's rows and columns are dots.
void PrinterInit();
// Selects the printer's default font.
void PrinterSelectFont();
// Also starts the count of the page's lines again.
void PrinterFormFeed();
// Positive is down.
void PrinterVerticalMove(int dots);
// Counts a line of that many dots, at 300 to the inch, on the page; one that would pass the page's end goes on a new
// page. The paper stays where a print leaves it, so the count goes on from one print to the next.
void PrinterStartLine(int height);
