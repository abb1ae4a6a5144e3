/*
 * Turns a character picture into text and back. Decoding reads three numbers, sets the stars on a
 * fixed canvas that spans the permitted columns and rows, and trims that to the ink; encoding
 * trims first and then writes the placement and the lines. Both rely on TrimmedToInk to move blank
 * margins into the placement. Characters that cannot be taken go to the listener, which may stop
 * the reading.
 */
#include "fontfiles/formats/edit_file.h"

#include <algorithm>
#include <optional>

#include "fontfiles/formats/text_reader.h"
#include "platform/text.h"

namespace {

constexpr char INK = '*', BLANK = ' ', END_OF_FILE = '\x1A';
constexpr std::string_view LINE_END = "\n\r";
constexpr size_t LONGEST_FIRST_LINE = 25;
constexpr int COLUMNS = 800, HIGHEST_ROW = 599, LOWEST_ROW = -199;
// Beyond what any font holds, and far from overflowing.
constexpr int LARGEST_NUMBER = 1'000'000;

Rect InkBox(const DotRows& dots) {
    // The box starts inside out, so it stays empty when no dot is found, and TrimmedToInk tests
    // for that.
    Rect box{dots.size.width, -1, dots.size.height, -1};
    for (int y = 0; y < dots.size.height; ++y) {
        if (std::ranges::all_of(dots.Row(y), [](uint8_t byte) { return byte == 0; }))
            continue;
        for (int x = 0; x < dots.size.width; ++x)
            if (dots.Dot(x, y))
                box = Union(box, {x, x, y, y});
    }
    return box;
}

// None for a blank, and for a star that has its place in the picture.
std::optional<StrayKind> StrayAt(Point at, char character) {
    // Blanks are let through before the position is looked at, so a line may trail off past the
    // last column without a complaint.
    if (character == BLANK)
        return std::nullopt;
    if (character != INK)
        return StrayKind::Invalid;
    if (at.x >= COLUMNS)
        return StrayKind::TooWide;
    if (at.y > HIGHEST_ROW)
        return StrayKind::TooHigh;
    return at.y < LOWEST_ROW ? std::optional(StrayKind::TooLow) : std::nullopt;
}

// Every row that may hold ink, the highest first. None when the listener stops the reading.
std::optional<DotRows> ReadDots(std::string_view text, int topRow, const EditFileListener& listener) {
    DotRows dots{{COLUMNS, HIGHEST_ROW - LOWEST_ROW + 1}};
    Point at{0, topRow};
    for (const char byte : text) {
        // The top bit is dropped, so a byte of 0xAA also counts as a star.
        const char character = static_cast<char>(byte & 0x7F);
        if (character == '\n') {
            at = {0, at.y - 1};
            listener.lineRead(topRow - at.y);
        } else if (character != '\r' && character != END_OF_FILE) {
            const auto stray = StrayAt(at, character);
            if (stray && !listener.goOn(*stray, character))
                return std::nullopt;
            // Row 0 of the canvas is row 599 of the picture, so the baseline row lands in canvas
            // row 599.
            if (!stray && character == INK)
                dots.SetDot(at.x, HIGHEST_ROW - at.y);
            // An invalid character takes up no column, so what follows it moves left. A star
            // outside the canvas still counts as one.
            if (stray != StrayKind::Invalid)
                ++at.x;
        }
    }
    return dots;
}

}  // namespace

EditFile TrimmedToInk(const EditFile& picture) {
    const auto [left, right, top] = picture.placement;
    const int width = picture.dots.size.width;
    const Rect ink = InkBox(picture.dots);
    // Without ink the whole width goes into the right bearing, which keeps the advance.
    if (ink.Empty())
        return {{left, right + width, top}, {}};
    DotRows dots{{ink.Width(), ink.Height()}};
    for (int y = ink.y0; y <= ink.y1; ++y)
        CopyDots(picture.dots.Row(y), ink.x0, ink.Width(), dots.Row(y - ink.y0));
    // With bearings 1 and 2 around 10 columns and ink in columns 3 to 6, the bearings become 4 and
    // 5: 4 + 4 + 5 is still 13.
    return {{left + ink.x0, right + width - 1 - ink.x1, top - ink.y0}, std::move(dots)};
}

std::vector<std::string> EditFileLines(const DotRows& dots) {
    std::vector<std::string> lines(dots.size.height);
    for (int y = 0; y < dots.size.height; ++y) {
        for (int x = 0; x < dots.size.width; ++x) {
            if (dots.Dot(x, y)) {
                // Dots come from left to right, so the line is never longer than x here and resize
                // only pads it.
                lines[y].resize(x, BLANK);
                lines[y] += INK;
            }
        }
    }
    return lines;
}

std::string EncodeEditFile(const EditFile& picture) {
    const EditFile trimmed = TrimmedToInk(picture);
    std::string text = DescribePlacement(trimmed.placement).append(LINE_END);
    for (const std::string& line : EditFileLines(trimmed.dots))
        text.append(line).append(LINE_END);
    return text;
}

bool IsEditFile(ByteView file) {
    std::string_view line = AsText(file);
    // The minimum covers a file of nothing but line ends, where the search gives npos.
    line.remove_prefix(std::min(line.find_first_not_of(LINE_END), line.size()));
    line = line.substr(0, line.find_first_of("\r\n\x1A"));
    return line.size() <= LONGEST_FIRST_LINE && TakeInteger(line) && TakeInteger(line) && TakeInteger(line);
}

DecodedEditFile DecodeEditFile(ByteView file, const EditFileListener& listener) {
    TextReader reader(AsText(file));
    const auto number = [&] { return std::clamp(reader.ReadNumber(), -LARGEST_NUMBER, LARGEST_NUMBER); };
    // The braces matter: they guarantee that the three calls run from left to right, in the order
    // of the numbers in the file.
    const Placement placement{number(), number(), number()};
    if (!reader)
        return {EditFileStatus::BadNumber, {}, reader.Error()};
    const size_t lineEnd = reader.Rest().find('\n');
    if (lineEnd == std::string_view::npos)
        return {EditFileStatus::NoPicture};

    auto dots = ReadDots(reader.Rest().substr(lineEnd + 1), placement.topRow, listener);
    if (!dots)
        return {EditFileStatus::Stopped};
    // The canvas begins at the highest row, so trimming yields the top of the ink itself, whatever
    // blank lines came before it.
    EditFile picture = TrimmedToInk({{placement.leftBearing, 0, HIGHEST_ROW}, std::move(*dots)});
    // The right bearing counts from the last inked column, wherever that is.
    picture.placement.rightBearing = placement.rightBearing;
    // A picture without ink would otherwise keep the canvas's top row, 599, in place of the number
    // in the file.
    if (picture.dots.Empty())
        picture.placement = placement;
    return {EditFileStatus::Read, std::move(picture)};
}
