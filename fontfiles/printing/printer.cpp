/*
 * Gathers output for the selected port, sends it in batches, and builds the commands that set up
 * the printer and move on the page. One static struct holds the whole state, and SelectPrinter
 * resets it. All output passes through PrinterPutBytes into a buffer, which SendGathered empties
 * when enough has collected, before a readiness check and at the end of a print. A failed send
 * sets the stopped flag, and from then on batches are thrown away until PrinterFinish or
 * SelectPrinter clears it.
 */
#include "fontfiles/printing/printer.h"

#include <cstdlib>
#include <utility>

#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "platform/ports.h"

namespace {

constexpr size_t GATHERED_BYTES = 4096;
// A printer takes nothing while it puts out a page, but one that is idle answers at once.
constexpr Duration PRINT_TIME_OUT = std::chrono::seconds(20), CHECK_TIME_OUT = std::chrono::seconds(1);
constexpr int PORT_NUMBER_BITS = 3;
constexpr int CANON_NEEDS_SET_UP = 0x20;
constexpr uint8_t FORM_FEED = 12;
// What a page holds of lines, in dots from where its printing begins.
constexpr int PAGE_LENGTH = 2100;

struct {
    PrinterPort selected = PrinterPort::Standard;
    PrinterModel model = PLAIN_LASERJET;
    Port port;
    Bytes gathered;
    bool stopped = false;
    int pageRow = 0;  // the dots of the lines counted since the last form feed
} printer;

// These tests rely on the order of the PrinterPort values: the serial ports come after the file
// and the standard printer, and the parallel ports after the serial ones.
bool OnHardwarePort() { return printer.selected >= PrinterPort::Com1; }
bool OnParallelPort() { return printer.selected >= PrinterPort::Lpt1; }
// The low two bits of a port's value are its number counted from 0; the message in
// CheckPrinterReady adds 1.
int PortNumber() { return static_cast<int>(printer.selected) & PORT_NUMBER_BITS; }

Port OpenCaptureFile() {
    Port file = Port::FreshFile("pfont.cap");
    file.Open();  // a failure is reported when something is printed
    return file;
}

Port SelectedPort() {
    if (OnHardwarePort())
        return OnParallelPort() ? Port::Parallel(PortNumber()) : Port::Serial(PortNumber());
    return printer.selected == PrinterPort::CaptureFile ? OpenCaptureFile() : Port::StandardPrinter();
}

// A byte that is refused is not sent again.
bool SendToHardware(ByteView bytes) {
    while (true) {
        const size_t sent = printer.port.Send(bytes, PRINT_TIME_OUT);
        if (sent == bytes.size())
            return true;
        if (ShowMessage("%s port not ready for printing", OnParallelPort() ? "Paralell" : "Serial") == EV_ABORT)
            return false;
        // Fewer bytes were sent than given, so sent + 1 cannot pass the end. Of 10 bytes with 4
        // taken, byte 4 is skipped and bytes 5 to 9 are tried next.
        bytes = bytes.subspan(sent + 1);
    }
}

bool SendToFile(ByteView bytes) {
    // Opening is asked for at each batch, also for the capture file that SelectPrinter has tried
    // already, so a failure there is reported here.
    if (!printer.port.Open()) {
        ShowMessageWithBeep("Could not open %s.",
                            printer.selected == PrinterPort::CaptureFile ? "pfont.cap" : "the standard printer");
        return false;
    }
    if (printer.port.Send(bytes, PRINT_TIME_OUT) == bytes.size())
        return true;
    ReportDiskWriteError();
    return false;
}

void SendGathered() {
    // The buffer is emptied even when the print has been stopped, which is how the dropped output
    // goes away.
    const Bytes bytes = std::exchange(printer.gathered, {});
    if (!bytes.empty() && !printer.stopped)
        printer.stopped = !(OnHardwarePort() ? SendToHardware(bytes) : SendToFile(bytes));
}

bool PortAnswers() {
    const auto box = DialogShow();
    DialogSetText("\n\n/cChecking printer . . ./c");
    return printer.port.Send(Bytes{0}, CHECK_TIME_OUT) == 1;
}

}  // namespace

void SelectPrinter(PrinterPort port, PrinterModel model) {
    printer = {};
    printer.selected = port;
    printer.model = model;
    // SelectedPort reads the selection from the struct, so that has to be set first.
    printer.port = SelectedPort();
}

bool CheckPrinterReady() {
    // Bytes from before go out ahead of the NUL that tries the port, and failing to send them
    // counts as not ready.
    SendGathered();
    if (printer.stopped)
        return false;
    if (!OnHardwarePort() || PortAnswers())
        return true;
    ShowMessage("The printer on %s%d is not ready.\n", OnParallelPort() ? "parallel port LPT" : "serial port COM",
                PortNumber() + 1);
    // The stopped flag is not set here, so only the caller's test of the result holds back the
    // print.
    return false;
}

void StopPrinter() { printer.stopped = true; }

bool PrinterStopped() { return printer.stopped; }

bool PrinterFinish() {
    SendGathered();
    // Sending may still set the flag, so it is read afterwards, and cleared for the next print.
    return !std::exchange(printer.stopped, false);
}

void PrinterPutByte(uint8_t byte) { PrinterPutBytes({&byte, 1}); }

void PrinterPutBytes(ByteView bytes) {
    printer.gathered.insert(printer.gathered.end(), bytes.begin(), bytes.end());
    // The test follows the insertion, so a batch can be longer than GATHERED_BYTES and still goes
    // out whole.
    if (printer.gathered.size() >= GATHERED_BYTES)
        SendGathered();
}

// Commands from PrinterPrintf pass through here too. Raw dots have to go through PrinterPutBytes,
// or a byte of value 10 would gain a CR.
void PrinterPutString(std::string_view text) {
    for (const uint8_t byte : AsBytes(text)) {
        if (byte == '\n')
            PrinterPutByte('\r');
        PrinterPutByte(byte);
    }
}

void PrinterInit() {
    // PCL measures line spacing in 1/48 inch and column spacing in 1/120 inch, so .16 and .4 both
    // come to 1/300 inch, which is one dot.
    if ((printer.model & CANON_BITS) == CANON_NEEDS_SET_UP)
        PrinterPrintf("%c;%c0m%c2h%c11h%c7 I", ESC, CSI, CSI, CSI, CSI);
    else
        PrinterPrintf("%c&l.16C%c&k.4H", ESC, ESC);
}

void PrinterSelectFont() {
    if (IsCanon(printer.model))
        PrinterPrintf("%c(B%c0 K%c50 C%c0m%c3y", ESC, CSI, CSI, CSI, CSI);
    else
        PrinterPrintf("%c(8U%c(s0p10h12v0s0b3T", ESC, ESC);
}

void PrinterFormFeed() {
    PrinterPutByte(FORM_FEED);
    printer.pageRow = 0;
}

void PrinterVerticalMove(int dots) {
    if (dots == 0)
        return;
    const char sign = dots > 0 ? '+' : '-';
    // Canon's command gives the direction by its last letter, PCL's by a sign. The plain LaserJet
    // is moved by rows, so the row height is first set to one dot; the other models take dots
    // directly.
    if (IsCanon(printer.model))
        PrinterPrintf("%c%d%c", CSI, std::abs(dots), dots > 0 ? 'e' : 'k');
    else if (printer.model == PLAIN_LASERJET)
        PrinterPrintf("%c&l.16C%c&a%c%dR", ESC, ESC, sign, std::abs(dots));
    else
        PrinterPrintf("%c*p%c%dY", ESC, sign, std::abs(dots));
}

// A line taller than a page could not be helped by a fresh one.
void PrinterStartLine(int height) {
    // A line of 60 after 2040 dots just fills the page. After 2050 the sum is 2110, so a form feed
    // comes first and the count restarts at 60.
    if (printer.pageRow > 0 && printer.pageRow + height > PAGE_LENGTH)
        PrinterFormFeed();
    printer.pageRow += height;
}
