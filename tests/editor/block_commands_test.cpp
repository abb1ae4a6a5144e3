// Every command of the TOOLS, EDIT and MODIFY menus, finished and cancelled, in every way of working.
#include "tests/editor/block_session.h"

namespace {

using Session = BlockSession;

// Cells takes the defaults of Desk: a mouse at zoom 8 by 6 on vga, without overlap. The others
// vary the hand, the zoom, the adapter and the overlap, so a failure names the way of working that
// caused it. Reduced is the one desk whose zoom.x is below 1, which the first test below asks
// about.
const Desk DESKS[] = {
    {"Cells"},
    {"Keyboard", Hand::Keyboard, {6, 5}},
    {"KeyboardOverlapped", Hand::Keyboard, {3, 2}, "ega", true},
    {"HastyOverlapped", Hand::HastyMouse, {12, 9}, "vga", true},
    {"HastyLines", Hand::HastyMouse, {1, 1}},
    {"Dithered", Hand::Mouse, {7, 7}, "hercules", true},
    {"Reduced", Hand::HastyMouse, {0, -1}, "vga", true},
};

Session& Line(Session& s) { return s.Menu("TOOLS", "Line", "tl"); }
// The range runs from the top right corner to the bottom left one and takes in the whole letter, 3
// wide and 4 high.
Session& Copy(Session& s) { return s.Menu("EDIT", "Copy to", "ec").Span({2, 3}, {0, 0}); }
// Ends with the tool still waiting for a place, so that a caller can set options or turn the box
// before picking one.
Session& Paste(Session& s) { return Copy(s).Menu("EDIT", "Paste from", "ep"); }
// Takes up row y 3, the "###" of the letter, and leaves the new place to the caller.
Session& MoveTopRow(Session& s) { return s.Menu("EDIT", "Move", "em").Span({0, 3}, {2, 3}); }
Session& Letters(Session& s) { return s.Menu("EDIT", "Draw letters", "ed"); }
// The tool asks for the width and then the height in percent. "200\r150\r" makes the 3 by 4 letter
// 6 by 6. An empty answer keeps that side as it is, so "\r50\r" gives 3 by 2.
Session& Scale(Session& s) { return s.Menu("MODIFY", "Enlarge", "me"); }

// One row above the letter.
auto PasteIn(const char* mode, const char* keys) {
    // The 3 by 4 box centres on (1, 3) and covers x 0 to 2 and y 1 to 4. In row y 3 the copy's
    // "#.." meets the letter's "###": Overlay gives "###", Invert ".##", Mask "#..", Replace "#.."
    // and Erase ".##". Row y 0 lies outside the box and stays "#..".
    return [=](Session& s) { Paste(s).Menu("OPTIONS", mode, keys).Pick({1, 3}); };
}

// To the right of the letter.
auto PasteTurned(const char* orientation, const char* keys) {
    // The box is in place before it is turned, and the pick lands on the same pixel. Upright it
    // covers x 4 to 6 and y 0 to 3, after a quarter turn x 3 to 6 and y 0 to 2. Clockwise, the
    // stem of the letter becomes the top row "####".
    return [=](Session& s) { Paste(s).GoTo({5, 2}).Menu("ROTATE", orientation, keys).Pick({5, 2}); };
}

struct Command {
    const char* name;
    std::function<void(Session&)> steps;
    // The commands of NO_CHANGES leave this out, as their test compares with LETTER_F directly.
    Ink result = LETTER_F;
};

const Command CHANGES[] = {
    {"line",
     [](Session& s) {
         Line(s).Span({9, 2}, {4, 0});
     },
     {{"###.......", "#.......##", "##....##..", "#...##...."}}},
    {"polyline, a segment taken back",
     [](Session& s) {
         // The right button keeps a segment and goes on from its end. Backspace takes back the one
         // to (9, 9), so the last segment runs from (4, 3) to (7, 3).
         Line(s).Pick({4, 0}).Pick({4, 3}, Button::Right).Pick({9, 9}, Button::Right).Key(KEY_BACKSPACE).Pick({7, 3});
     },
     {{"###.####", "#...#...", "##..#...", "#...#..."}}},
    {"thick line",
     [](Session& s) {
         // The third pick sets the thickness: the line along y 0 grows up to y 2 and becomes a bar
         // 5 long and 3 thick.
         Line(s).Menu("OPTIONS", "Thick", "ot").Span({4, 0}, {8, 0}).Pick({6, 2});
     },
     {{"###......", "#...#####", "##..#####", "#...#####"}}},
    {"edged line",
     [](Session& s) {
         // Columns 2 and 3 turn black and column 1 beside them is wiped, which is why the top row
         // "###" becomes "#.##".
         Line(s).Menu("OPTIONS", "Edge", "oe").Span({2, 0}, {2, 3}).Pick({3, 1});
     },
     {{"#.##", "#.##", "#.##", "#.##"}}},
    {"erasing line",
     [](Session& s) {
         // The wiped strip reaches from x -2 to x 1, so just the dot at (2, 3) survives.
         Line(s).Menu("OPTIONS", "eRase", "or").Span({-2, -3}, {-2, 6}).Pick({1, 1});
     },
     {{"#"}, {2, 3}}},
    {"spline",
     [](Session& s) {
         // The three points lie in one row, so the curve has to be the plain run from x 4 to 11.
         s.Menu("TOOLS", "Spline", "ts").Pick({4, 0}).Pick({8, 0}, Button::Right).Pick({11, 0});
     },
     {{"###.........", "#...........", "##..........", "#...########"}}},
    {"circle about a second centre",
     [](Session& s) {
         // The right button moves the centre from (0, 5) to (8, 2). The pick at (10, 2) then makes
         // the radius 2.
         s.Menu("TOOLS", "Circle", "tc").Pick({0, 5}).GoTo({3, 5}).Pick({8, 2}, Button::Right).Pick({10, 2});
     },
     {{".......###.", "###...#...#", "#.....#...#", "##....#...#", "#......###."}}},
    {"circle by its radius",
     [](Session& s) {
         // The sign is dropped: -1 gives radius 1 about (5, 1), wherever the pointer has gone.
         s.Type("tc").Pick({5, 1}).GoTo({9, 4}).Type("r-1\r");
     },
     {{"###....", "#....#.", "##..#.#", "#....#."}}},
    {"ellipse, a step taken back",
     [](Session& s) {
         // Backspace takes back (9, 9) but not (4, 2). The axis then ends at (12, 2), and a third
         // point on that axis flattens the ellipse to x 4 to 12 of row 2.
         s.Menu("TOOLS", "Ellipse", "te").Span({4, 2}, {9, 9}).GoTo({2, 7}).Key(KEY_BACKSPACE).Span({12, 2}, {8, 2});
     },
     {{"###..........", "#...#########", "##...........", "#............"}}},
    {"box",
     [](Session& s) {
         s.Menu("TOOLS", "Box", "tb").Span({7, 0}, {4, 3});
     },
     {{"###.####", "#...#..#", "##..#..#", "#...####"}}},
    {"cut",
     [](Session& s) {
         s.Menu("EDIT", "cUt to", "eu").Span({0, 3}, {4, 2});
     },
     {{"##", "#."}}},
    {"invert",
     [](Session& s) {
         // The range reaches one column past the ink, so x 3 turns black in rows 0 to 2 and the
         // picture becomes 4 wide.
         s.Menu("EDIT", "Invert box", "ei").Span({3, 0}, {0, 2});
     },
     {{"###.", ".###", "..##", ".###"}}},
    {"erase",
     [](Session& s) {
         s.Menu("EDIT", "Erase box", "ee").Span({0, -2}, {-3, 5});
     },
     {{"##", "..", "#."}, {1, 1}}},
    {"blacken",
     [](Session& s) {
         s.Menu("EDIT", "Blacken", "eb").Span({-2, -1}, {-1, 0});
     },
     {{"..###", "..#..", "..##.", "###..", "##..."}, {-2, -1}}},
    {"reanchor",
     [](Session& s) {
         // The right button replaces the first corner. If (9, 9) still counted, a large box would
         // turn black instead of x 2 to 3 in row 0.
         s.Menu("EDIT", "Blacken", "eb").Pick({9, 9}).Pick({2, 0}, Button::Right).Pick({3, 0});
     },
     {{"###.", "#...", "##..", "#.##"}}},
    {"overlay", PasteIn("Overlay", "oo"), {{"###", "###", "##.", "##.", "#.."}}},
    {"paste inverting", PasteIn("Invert", "oi"), {{"###", ".##", ".#.", ".#.", "#.."}}},
    {"mask", PasteIn("Mask", "om"), {{"#", "#", "#", "#"}}},
    {"replace", PasteIn("Replace", "or"), {{"###", "#..", "##.", "#..", "#.."}}},
    {"paste erasing", PasteIn("Erase", "oe"), {{".##", "...", ".#.", "#.."}}},
    {"clockwise", PasteTurned("Rotate 90", "rr"), {{"###....", "#..####", "##..#.#", "#.....#"}}},
    {"counterclockwise", PasteTurned("rOtate -90", "ro"), {{"###....", "#..#...", "##.#.#.", "#..####"}}},
    {"half turn", PasteTurned("roTate 180", "rt"), {{"###...#", "#....##", "##....#", "#...###"}}},
    {"vertical flip", PasteTurned("Vertical flip", "rv"), {{"###.#..", "#...##.", "##..#..", "#...###"}}},
    {"horizontal flip", PasteTurned("Horizontal flip", "rh"), {{"###.###", "#.....#", "##...##", "#.....#"}}},
    {"second preview accepted",
     [](Session& s) {
         // Space rejects the first preview, which must leave no dots around (-4, 6). Enter accepts
         // the second one.
         Paste(s).Pick({-4, 6}, Button::Right).Type(" ").Pick({5, 2}, Button::Right).Type("\r");
     },
     {{"###.###", "#...#..", "##..##.", "#...#.."}}},
    {"move onto itself",
     [](Session& s) {
         // The new place, x 1 to 3, overlaps the old one, x 0 to 2. Clearing the old range after
         // writing the new one would leave x 3 alone.
         MoveTopRow(s).Pick({2, 3});
     },
     {{".###", "#...", "##..", "#..."}}},
    {"move through the preview",
     [](Session& s) {
         MoveTopRow(s).Pick({1, -1}, Button::Right).Type("\r");
     },
     {{"#..", "##.", "#..", "###"}, {0, -1}}},
    {"letters",
     [](Session& s) {
         // The 2 by 2 box of 'B' covers x 4 to 5 and y 0 to 1 when picked at (5, 1). Escape while
         // placing goes back to the question for a letter. The string is split because a B right
         // after \x1b would be read as one more hex digit.
         Letters(s)
             .Type("B\r")
             .Pick({5, 1})
             .Type(
                 "B\r\x1b"
                 "B\r")
             .Pick({8, 3})
             .Type("\x1b");
     },
     {{"###....##", "#.......#", "##..##...", "#....#..."}}},
    {"enlarge",
     [](Session& s) { Scale(s).Type("200\r150\r"); },
     {{"######", "##....", "##....", "####..", "##....", "##...."}}},
    {"reduce", [](Session& s) { Scale(s).Type("\r50\r"); }, {{"###", "##."}}},
    {"wider and lower", [](Session& s) { Scale(s).Type("200\r50\r"); }, {{"######", "####.."}}},
    {"narrower and higher", [](Session& s) { Scale(s).Type("34\r125\r"); }, {{"#", ".", "#"}, {0, 2}}},
    {"reduce to nothing", [](Session& s) { Scale(s).Type("0\r1\r"); }, {}},
    {"left slant",
     [](Session& s) { s.Menu("MODIFY", "Left slant", "ml").Type("2\r"); },
     {{"###", "#..", ".##", ".#."}, {-1, 0}}},
    {"right slant",
     [](Session& s) { s.Menu("MODIFY", "Right slant", "mr").Type("1\r"); },
     {{"...###", "..#...", ".##...", "#....."}}},
    {"bold",
     [](Session& s) { s.Menu("MODIFY", "Bold", "mb").Type("1\r2\r"); },
     {{"#####", "#####", "####.", "####.", "###.."}}},
    {"vertical shift",
     [](Session& s) { s.Menu("MODIFY", "Vertical shift", "mv").Type("-3\r"); },
     {LETTER_F.rows, {0, -3}}},
};

// The steps have to end where the menus take keys again, since the test goes on by typing the undo
// command.
const Command NO_CHANGES[] = {
    {"line of no length",
     [](Session& s) {
         Line(s).Span({5, 5}, {5, 5});
     }},
    {"polyline",
     [](Session& s) {
         // The right button has already kept a segment that crosses the letter, so Escape must
         // take back more than the moving line.
         Line(s).Pick({-4, 0}).Pick({4, 3}, Button::Right).GoTo({0, -3}).Type("oe\x1b");
     }},
    {"thickness",
     [](Session& s) {
         Line(s).Type("ot").Span({-4, 0}, {8, 2}).GoTo({2, 7}).Type("\x1b");
     }},
    {"spline after its questions",
     [](Session& s) {
         s.Type("ts").Pick({-4, 0}).GoTo({6, 6}).Type("os50\roi9\r").GoTo({6, -3}).Type("\x1b");
     }},
    {"circle at its question",
     [](Session& s) {
         // An empty answer leaves the circle following the pointer, while Escape at the same
         // question gives the circle up.
         s.Type("tc").Pick({1, 1}).GoTo({7, 4}).Type("r\r").GoTo({3, 1}).Type("r\x1b");
     }},
    {"ellipse",
     [](Session& s) {
         s.Type("te").Span({-5, -2}, {8, 4}).GoTo({0, 6}).Type("\x1b");
     }},
    {"fill",
     [](Session& s) {
         // Nothing has been copied in this new session, so the option is refused, and its message
         // has to be dismissed before the picks.
         s.Type("tfc").Dismiss("Nothing in clipboard").Pick({0, 0}, Button::Right).Span({0, 0}, {4, 6}).Type("\x1b");
     }},
    {"copy", Copy},
    {"before the first corner",
     [](Session& s) {
         s.Type("eu").GoTo({1, 1}).Type("\x1b");
     }},
    {"while spanning",
     [](Session& s) {
         s.Type("ee").Pick({-3, -3}).GoTo({4, 5}).GoTo({-5, 2}).Type("\t\x1b");
     }},
    {"turned paste",
     [](Session& s) {
         Paste(s).GoTo({2, 2}).Type("rr").GoTo({3, 1}).Type("\x1b");
     }},
    {"rejected paste",
     [](Session& s) {
         // The first Escape rejects the preview and the second leaves the tool.
         Paste(s).Pick({2, 2}, Button::Right).Type("\x1b\x1b");
     }},
    {"move",
     [](Session& s) {
         MoveTopRow(s).GoTo({4, 4}).Type("\x1b");
     }},
    {"rejected move",
     [](Session& s) {
         MoveTopRow(s).Pick({2, 1}, Button::Right).Type("q\x1b");
     }},
    {"letters without ink", [](Session& s) { Letters(s).Type("Z\r").Dismiss("Press any key").Type("B\r\x1b\x1b"); }},
    {"scale", [](Session& s) { Scale(s).Type("50\r\x1b"); }},
    {"same size", [](Session& s) { Scale(s).Type("\r\r"); }},
    {"no slant", [](Session& s) { s.Type("ml\rmr0\rml-2\rmr\x1b"); }},
    {"bold", [](Session& s) { s.Type("mb3\r\x1b"); }},
};

struct BlockCommands : testing::TestWithParam<Desk> {};

// At a reduced zoom not every pixel can be pointed at, so there the result is only compared with itself.
TEST_P(BlockCommands, LeaveTheirDotsAndNoTraceAndCanBeUndoneAndRedone) {
    for (const Command& command : CHANGES) {
        SCOPED_TRACE(command.name);
        Session s(GetParam());
        Ink result = command.result;
        // Filled in by the Then step once the command has run, and captured by reference, so they
        // must outlive Play.
        Rect range, inkBox;
        // This only queues the steps; they run inside Play.
        command.steps(s);
        s.Then([&] {
            // The expected picture is replaced by the one found, so at this zoom the test still
            // proves that undo and redo agree with it.
            if (GetParam().zoom.x < 1)
                result = InkOf(CurrentBuffer());
            range = CurrentBuffer().range;
            inkBox = CurrentBuffer().ink;
        });
        const auto showsResult = [&] {
            EXPECT_EQ(InkOf(CurrentBuffer()), result);
            EXPECT_EQ(CurrentBuffer().range, range);
            EXPECT_EQ(CurrentBuffer().ink, inkBox);
            ExpectWindowsAsRedrawn();
        };
        s.Then(showsResult).IsModified(true);
        s.ChooseUndo().Shows(LETTER_F).IsModified(false);
        // A second undo works as redo, and must bring back the range and the ink box as well as
        // the dots.
        s.ChooseUndo().Then(showsResult).IsModified(true);
        s.Play();
    }
}

TEST_P(BlockCommands, CancelledTheyKeepDotsModifiedFlagAndEarlierUndo) {
    for (const Command& command : NO_CHANGES) {
        SCOPED_TRACE(command.name);
        Session s(GetParam());
        // Leaves a shift by 2 in the undo store, with the letter back in place and the modified
        // flag off.
        s.Type("mv2\r").ChooseUndo();
        command.steps(s);
        s.Shows(LETTER_F).IsModified(false);
        // Redoes the shift made before the command. A cancelled command that had saved its own
        // undo state would bring up something else here.
        s.ChooseUndo().Shows({LETTER_F.rows, {0, 2}});
        s.Play();
    }
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Desks, BlockCommands, testing::ValuesIn(DESKS),
                         [](const auto& desk) { return desk.param.name; });

}  // namespace
