/*
 * Turns a band line, whose bytes each hold eight dots stacked in a column, into eight rows of
 * packed dots and sends them as printer commands. SendBandLine trims the line and settles the
 * pending skip, SendRasterLine prepares the printer and splits the line into rows, and RunsOf cuts
 * a row into stretches worth sending. The model then decides whether a row travels as Canon or PCL
 * commands. Either way the print position ends one row lower after each row, which the next row
 * counts on.
 */
#include "fontfiles/printing/raster_line.h"

#include <algorithm>
#include <array>

#include "fontfiles/printing/printer.h"

namespace {

// Passing over fewer blank bytes would cost more than sending them.
constexpr size_t SHORTEST_GAP = 15;
// The last run allowed takes the rest of the row, blanks included, so no dots are lost.
constexpr size_t MOST_RUNS = 25;
constexpr int PLAIN_LASERJET_INDENT = 11;

// A stretch of a row that goes in one transfer.
struct Run {
    int column;  // in dots
    ByteView bytes;
};

bool HasDots(uint8_t byte) { return byte != 0; }

// The top bit of each byte belongs to row 0. A byte 0xA0 at column 10 sets bit 0x20 of byte 1 in
// rows 0 and 2.
std::array<Bytes, 8> TransposeBandLine(ByteView line) {
    std::array<Bytes, 8> rows;
    rows.fill(Bytes(BytesForDots(static_cast<int>(line.size()))));
    for (size_t x = 0; x < line.size(); ++x)
        for (size_t y = 0; line[x] != 0 && y < rows.size(); ++y)
            if (line[x] & 0x80 >> y)
                rows[y][x / 8] |= 0x80 >> x % 8;
    return rows;
}

// A gap at the start of the row closes an empty run, which counts towards the limit but is not given.
std::vector<Run> RunsOf(ByteView row) {
    std::vector<Run> runs;
    auto start = row.begin();
    for (size_t count = 1; start != row.end(); ++count) {
        // Shorter gaps stay inside the run. With 3 inked bytes, 20 blank and 2 inked, the runs
        // start at columns 0 and 184; with 14 blank there is one run of 19 bytes.
        const auto gap = count < MOST_RUNS ? std::search_n(start, row.end(), SHORTEST_GAP, 0) : row.end();
        if (gap != start)
            runs.push_back({8 * static_cast<int>(start - row.begin()), {start, gap}});
        start = std::find_if(gap, row.end(), HasDots);
    }
    return runs;
}

// Canon's transfers leave the position on their row.
void SendCanonRow(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.column == 0)
            PrinterPutByte('\r');
        else
            PrinterPrintf("%c%d`", CSI, run.column);
        PrinterPrintf("%c%d;%d;.r", CSI, run.bytes.size(), run.bytes.size());
        PrinterPutBytes(run.bytes);
    }
    // Moves down once, after all runs have shared the row; a row without runs needs it too.
    PrinterPrintf("%c1e", CSI);
}

void MovePclRow(char sign, PrinterModel model) {
    if (model == PLAIN_LASERJET)
        PrinterPrintf("%c&a%c1R", ESC, sign);
    else
        PrinterPrintf("%c*p%c1Y", ESC, sign);
}

// Each of PCL's transfers moves one row down.
void SendPclRow(const std::vector<Run>& runs, int draft, PrinterModel model) {
    // Without a transfer nothing has moved the position, so the blank row is stepped over here.
    if (runs.empty())
        MovePclRow('+', model);
    for (const Run& run : runs) {
        // A draft of -2 shifts the row 2 dots to the right; zero or a positive draft shifts
        // nothing.
        const int x = run.column + std::max(-draft, 0);
        if (model == PLAIN_LASERJET)
            PrinterPrintf("%c&a%dC", ESC, x + PLAIN_LASERJET_INDENT);
        else
            PrinterPrintf("%c*p%dX", ESC, x);
        PrinterPrintf("%c*r1A%c*b%dW", ESC, ESC, run.bytes.size());
        PrinterPutBytes(run.bytes);
        PrinterPrintf("%c*rB", ESC);
        // Undoes the transfer's step down so that the next run lands on the same row. The last run
        // keeps its step.
        if (&run != &runs.back())
            MovePclRow('-', model);
    }
}

void SendRasterRow(ByteView row, int draft, PrinterModel model) {
    if (IsCanon(model))
        SendCanonRow(RunsOf(row));
    else
        SendPclRow(RunsOf(row), draft, model);
}

void SendRasterLine(ByteView line, int draft, PrinterModel model) {
    if (!IsCanon(model))
        PrinterPrintf("%c*t300R", ESC);
    // PCL counts row height in 1/48 inch and column width in 1/120 inch, so .16 and .4 both make
    // 1/300 inch. Rows and columns are then single dots, as the moves for this model assume.
    if (model == PLAIN_LASERJET)
        PrinterPrintf("%c&l.16C%c&k.4H", ESC, ESC);
    for (const Bytes& row : TransposeBandLine(line))
        SendRasterRow(row, draft, model);
}

}  // namespace

bool SendBandLine(ByteView line, int draft, int pendingSkip, PrinterModel model) {
    // Only blanks at the right end are cut, since column numbers count from the left: 0, 5, 0, 0
    // becomes 0, 5.
    const ByteView inked(line.begin(), std::find_if(line.rbegin(), line.rend(), HasDots).base());
    if (inked.empty())
        return false;
    PrinterVerticalMove(pendingSkip);
    SendRasterLine(inked, draft, model);
    return true;
}
