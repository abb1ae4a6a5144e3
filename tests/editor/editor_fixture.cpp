/*
 * Drives the editor with scripted input and reads its state back as pictures that can be compared.
 * Steps put on the host wait until an Edit call starts EditorMain. A check inside Then therefore
 * sees the live editor, and code after Edit sees the files that it left.
 */
#include "tests/editor/editor_fixture.h"

#include "editor/characters/char_store.h"
#include "editor/shell/desktop.h"
#include "editor/shell/life_cycle.h"
#include "editor/windows/mapping.h"

const PictureFont& SampleFont() {
    static const PictureFont font = {
        {' ', {.advance = 4}},
        {'A', {9, 1, 6, {"...#...", "..#.#..", ".#...#.", "#.....#", "#######", "#.....#", "#.....#"}}},
        {'B', {7, 1, 6, {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}}},
        {'h', {6, 1, 7, {"#...", "#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#"}}},
        {'p', {6, 1, 4, {"###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}}},
        {'x', {7, 1, 4, {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}}},
    };
    return font;
}

CharPicture Drawn(int code) {
    const ReadChar read = ReadCharBitmap(code, Messages::No);
    // The file row becomes a height above the baseline, and the advance is put together again: 'A'
    // has 1 blank column, 7 of dots and 1 blank, so 9.
    return PictureOfChar(
        {read.dots, read.left, read.topRow - BASELINE_FILE_ROW, read.left + read.dots.size.width + read.right});
}

PictureFont DrawnFont() {
    PictureFont font;
    // Undefined codes are left out, so that the result can equal a sample map; a space with
    // nothing but an advance stays in.
    for (int code = 0; code < CHAR_CODES; ++code)
        if (const CharPicture picture = Drawn(code); picture != CharPicture{})
            font[code] = picture;
    return font;
}

void ExpectWindowsAsRedrawn() {
    const Frame before = CaptureFrame();
    RedisplayScreen();
    const Frame after = CaptureFrame();
    // A cell that another window covers is that window's to check. The first difference ends the
    // function.
    for (const EditWindow* window : WindowTable())
        for (int y = window->area.y0; y <= window->area.y1; ++y)
            for (int x = window->area.x0; x <= window->area.x1; ++x)
                if (before.At({x, y}) != after.At({x, y}) && WindowAt({x, y}) == window)
                    FAIL() << "window " << window->number + 1 << " differs from a redraw at " << x << ", " << y;
}

std::string ConfigWith(const std::string& lines) {
    return "DEF CHAR 65\nIMAGE DEF 5\nFONT DEF 2\nDEF BITMAP 40 320\nHELP 0\n" + lines;
}

void EditorSession::Edit(const Arguments& arguments) {
    // This status tells the script's own stop from an editor that ended by itself.
    constexpr int STOPPED = 99;
    host.Idle(1).Then([] { ExitProgram(STOPPED); });
    const Outcome outcome = RunEntry(EditorMain, arguments);
    EXPECT_EQ(outcome.status, STOPPED) << outcome.out << outcome.err;
}

Outcome EditorSession::EditUntilExit(const Arguments& arguments) {
    Outcome outcome = RunEntry(EditorMain, arguments);
    EXPECT_TRUE(host.Finished()) << "the editor ended before the script did";
    return outcome;
}

EditorSession& EditorSession::PointAtPixel(Point pixel) {
    // Converted when the step runs, because the current window is not known while the script is
    // being written.
    host.Then([pixel] { QueueInput(PixelToCellCentre(pixel, *CurrentWindow()).value()); });
    return *this;
}

EditorSession& EditorSession::ClickPixel(Point pixel, Button button) {
    PointAtPixel(pixel).host.Press(button).Release(button);
    return *this;
}
