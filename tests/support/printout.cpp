/*
 * Interprets a printer's byte stream and collects dots, text and print position page by page. Run
 * feeds single bytes to Obey, which passes ESC sequences to the PCL side and CSI sequences to the
 * Canon side; both move the same position and print rows through PrintRow. Each handler takes its
 * own parameters and data from the shared unread rest, so the order of the Take calls is the
 * grammar. A refused command fails the test and drops the rest, which ends the run.
 */
#include "tests/support/printout.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/text.h"

namespace {

constexpr char ESC = '\x1B', CSI = '\x9B';

class Printer {
public:
    // Only a view is kept, so the stream's bytes must outlive the Printer.
    explicit Printer(ByteView stream) : rest_(AsText(stream)) {}

    std::vector<PrintedPage> Run() {
        while (!rest_.empty())
            Obey(Next());
        if (!page_.dots.empty() || !page_.text.empty() || page_.endRow != 0)
            pages_.push_back(page_);
        return pages_;
    }

private:
    void Refuse(std::string_view why) {
        ADD_FAILURE() << why << ", " << rest_.size() << " bytes before the end of the printout";
        rest_ = {};
    }

    std::string_view Take(size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        // Fewer bytes than asked for are still returned after the refusal. A negative count turns
        // into a huge size_t and ends up here as well.
        if (taken.size() < count)
            Refuse("a command is cut short");
        return taken;
    }

    char Next() {
        const std::string_view taken = Take(1);
        // '@' stands in at the end of the data. It is not lower case, so the command loop in
        // ObeyEscape stops on it.
        return taken.empty() ? '@' : taken.front();
    }

    std::string_view TakeAll(std::string_view characters) {
        // When all that is left matches, the search gives npos and min turns it into the remaining
        // length.
        return Take(std::min(rest_.find_first_not_of(characters), rest_.size()));
    }

    void Obey(char byte) {
        switch (byte) {
        case '\0': break;
        case '\r': x_ = 0; break;
        case '\n': MoveDown(1); break;
        case '\f':
            page_.ejected = true;
            // The new page starts at row 0 with no dots, but the column and the PCL modes carry
            // over.
            pages_.push_back(std::exchange(page_, {}));
            break;
        case ESC: ObeyEscape(); break;
        case CSI: ObeyCanon(); break;
        default: page_.text += byte;
        }
    }

    void MoveDown(int rows) {
        page_.endRow += rows;
        // Several moves in a row after some text add a single '\n', and moving up adds none.
        if (rows > 0 && !page_.text.empty() && !page_.text.ends_with('\n'))
            page_.text += '\n';
    }

    void PrintRow(int length) {
        const ByteView row = AsBytes(Take(length));
        // The top bit is the leftmost dot: byte 0x41 with x_ at 10 gives dots at 11 and 17. The
        // position itself stays put.
        for (int x = 0; x < 8 * std::ssize(row); ++x)
            if (row[x / 8] & 0x80 >> x % 8)
                page_.dots.emplace(x_ + x, page_.endRow);
    }

    // In PCL a lower-case last letter goes on to another command of the same group.
    void ObeyEscape() {
        std::string group(1, Next());
        if (group == ";")
            return;
        if (rest_.starts_with('B') && group == "(") {
            Next();
            return;
        }
        if (!rest_.empty() && IsLower(rest_.front()))
            group += Next();
        // After ESC, "*p10x+5Y" is obeyed as *pX with 10 and then *pY with +5; the capital ends
        // the chain.
        for (bool more = true; more;) {
            const std::string_view value = TakeAll("+-.0123456789");
            const char letter = Next();
            more = IsLower(letter);
            ObeyPcl(group + ToUpper(letter), value);
        }
    }

    void ObeyPcl(const std::string& command, std::string_view value) {
        const int number = LeadingInteger(value).value_or(0);
        // The sign decides the meaning: columns are accepted only as absolute and rows only as
        // relative moves, and the other forms are refused.
        const bool relative = value.starts_with('+') || value.starts_with('-');
        // Compared as text because number holds whole numbers only. Line spacing is in 1/48 inch
        // and column spacing in 1/120, so .16 and .4 both come to 1/300 inch, one dot. Only then
        // can &aR and &aC count dots.
        if (command == "&lC")
            rowsAreDots_ = value == ".16";
        else if (command == "&kH")
            columnsAreDots_ = value == ".4";
        else if (command == "*tR")
            fullResolution_ = number == 300;
        else if (command == "*rA" || command == "*rB")
            inGraphics_ = command == "*rA" && number == 1;
        else if (!relative && (command == "*pX" || (command == "&aC" && columnsAreDots_)))
            x_ = number;
        else if (relative && (command == "*pY" || (command == "&aR" && rowsAreDots_)))
            MoveDown(number);
        else if (command == "*bW" && inGraphics_ && fullResolution_) {
            PrintRow(number);
            // A PCL raster row moves the position down by itself, whereas the Canon row command
            // leaves that to a separate move.
            MoveDown(1);
        } else if (!command.starts_with('('))
            Refuse("PCL's " + command + " is unknown or out of place");
    }

    void ObeyCanon() {
        const int number = LeadingInteger(TakeAll(";0123456789")).value_or(0);
        // Spaces and dots belong to the command's name: "90;300.r" gives the number 90 and the
        // command ".r", followed by 90 bytes of row data.
        std::string command(TakeAll(" ."));
        command += Next();
        if (command == "e" || command == "k")
            MoveDown(command == "e" ? number : -number);
        else if (command == "`")
            x_ = number;
        else if (command == ".r")
            PrintRow(number);
        else if (!std::set<std::string>{"m", "h", "y", " I", " K", " C"}.contains(command))
            Refuse("Canon's " + command + " is unknown");
    }

    std::string_view rest_;
    std::vector<PrintedPage> pages_;
    PrintedPage page_;
    int x_ = 0;
    // All modes start off, so raster data sent before its resolution and graphics start are set is
    // refused.
    bool rowsAreDots_ = false, columnsAreDots_ = false, fullResolution_ = false, inGraphics_ = false;
};

}  // namespace

Rect PrintedPage::InkBox() const {
    // Reversed limits let the first dot set every edge and leave the box empty when there are no
    // dots.
    Rect box{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    for (const auto& [x, y] : dots)
        box = Union(box, {x, x, y, y});
    return box;
}

std::vector<std::string> PrintedPage::Drawing(Rect area) const {
    std::vector<std::string> rows;
    // Both edges are included, and the reversed box of a page without dots yields no rows.
    for (int y = area.y0; y <= area.y1; ++y) {
        rows.emplace_back();
        for (int x = area.x0; x <= area.x1; ++x)
            rows.back() += dots.contains({x, y}) ? '*' : '.';
    }
    return rows;
}

std::vector<PrintedPage> DecodePrintout(ByteView stream) { return Printer(stream).Run(); }
