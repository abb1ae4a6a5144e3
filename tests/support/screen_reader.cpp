/*
 * Turns pixels back into text by matching cells of 8 by 8 dots against the ROM glyphs. Reader
 * takes one frame when it is built and finds runs of characters in it; ScreenRuns chooses between
 * that and the rows of the text screen, so FindText and ScreenText work alike for both. Cells and
 * glyphs are compared as 64-bit patterns of dot and background, which makes the colours
 * irrelevant.
 */
#include "tests/support/screen_reader.h"
#include "platform/text_screen.h"

#include <cstring>
#include <unordered_map>

#include "platform/format.h"
#include "platform/glyphs.h"
#include "platform/text.h"
#include "tests/support/sandbox.h"

namespace {

// The dots of a cell that differ from its top right one, which is background in every glyph.
uint64_t CellAt(const Frame& frame, Point corner) {
    const uint8_t* row = frame.pixels.data() + corner.y * frame.size.width + corner.x;
    const uint8_t background = row[7];
    uint64_t dots = 0;
    for (int y = 0; y < 8; ++y, row += frame.size.width) {
        // All ones cannot match a glyph, since the rightmost column of a glyph is background.
        if (row[7] != background)
            return ~uint64_t{0};
        for (int x = 0; x < 8; ++x)
            dots = dots << 1 | (row[x] != background);
    }
    return dots;
}

// Packs the rows from the top with the leftmost dot in the highest bit, the same order as in
// CellAt, or no lookup would match. A row of 0x18 has its dots at x 3 and 4.
uint64_t DotsOf(char c) {
    uint64_t dots = 0;
    for (const uint8_t row : RomGlyphAddress(c))
        dots = dots << 8 | row;
    return dots;
}

// Each letter and digit has a dot in row 4 of its cell, so a place whose row 4 is plain begins no word.
bool MayHoldLetter(const Frame& frame, Point corner) {
    const uint8_t* row = frame.pixels.data() + (corner.y + 4) * frame.size.width + corner.x;
    // The row equals itself shifted by one dot just when all eight dots are the same. This spares
    // plain places the full cell lookup.
    return std::memcmp(row, row + 1, 7) != 0;
}

struct Run {
    Point start;
    std::string text;
};

class Reader {
public:
    Reader() {
        for (const char c : std::string_view("\x18\x19\x1A\x1B"))
            characters_[DotsOf(c)] = c;
        // These are stored after the four above, so if two codes shared a shape, the later one
        // would be reported.
        for (char c = ' '; c <= '~'; ++c)
            characters_[DotsOf(c)] = c;
    }

    // A run is the cells to both sides of a letter or digit, as far as they hold characters.
    std::vector<Run> Runs() const {
        std::vector<Run> runs;
        for (int y = 0; y + 8 <= frame_.size.height; ++y) {
            for (int x = 0; x + 8 <= frame_.size.width; ++x) {
                const char c = MayHoldLetter(frame_, {x, y}) ? CharacterAt({x, y}) : 0;
                if (!IsLetter(c) && !IsDigit(c))
                    continue;
                runs.push_back(RunAround({x, y}));
                // Goes on past the run: one that starts at 40 with 5 characters sets x to 79, and
                // the loop's increment makes it 80.
                x = runs.back().start.x + 8 * static_cast<int>(runs.back().text.size()) - 1;
            }
        }
        return runs;
    }

private:
    // Gives 0 beyond the left and right edges, which ends the loops in RunAround. The height is
    // not checked here, as Runs keeps the row inside the frame.
    char CharacterAt(Point corner) const {
        if (corner.x < 0 || corner.x + 8 > frame_.size.width)
            return 0;
        const auto found = characters_.find(CellAt(frame_, corner));
        return found == characters_.end() ? 0 : found->second;
    }

    Run RunAround(Point at) const {
        // Blanks count as characters, so this may go far to the left of the first word. The next
        // loop drops them and stops at the latest at the letter that Runs found.
        while (CharacterAt(at - Point{8, 0}))
            at.x -= 8;
        while (CharacterAt(at) == ' ')
            at.x += 8;
        Run run{at};
        for (; const char c = CharacterAt(at); at.x += 8)
            run.text += c;
        run.text.erase(run.text.find_last_not_of(' ') + 1);
        return run;
    }

    Frame frame_ = CaptureFrame();
    std::unordered_map<uint64_t, char> characters_;
};

std::vector<Run> ScreenRuns() {
    if (!TextScreenUp())
        return Reader().Runs();
    std::vector<Run> runs;
    for (const auto& row : CurrentTextScreen().rows) {
        // The count is read before the row is added, so it is the row's index.
        runs.push_back({{0, PIXELS_PER_CELL * static_cast<int>(runs.size())}});
        for (const Cell cell : row)
            runs.back().text += cell.character;
    }
    return runs;
}

}  // namespace

// A match at index 3 of a run lies 24 pixels to the right of the run's start.
std::optional<Point> FindText(std::string_view text) {
    for (const Run& run : ScreenRuns())
        if (const size_t at = run.text.find(text); at != std::string::npos)
            return run.start + Point{8 * static_cast<int>(at), 0};
    return std::nullopt;
}

std::string ScreenText() {
    std::string text;
    for (const Run& run : ScreenRuns())
        text += run.text + '\n';
    return text;
}

void SaveScreen(const std::string& path) {
    Frame frame = CaptureFrame();
    DrawMousePointer(frame);
    std::string picture = Format("P6\n%d %d\n255\n", frame.size.width, frame.size.height);
    // Each pixel becomes three bytes, red first: a palette entry of 0xFF8000 is written as FF 80
    // 00.
    for (const uint8_t pixel : frame.pixels)
        for (const int shift : {16, 8, 0})
            picture += static_cast<char>(frame.palette[pixel] >> shift);
    PutFile(path, picture);
}
