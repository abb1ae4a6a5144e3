// The details of picking ranges, pasting and modifying, and what happens when they cannot be done.
#include <numeric>

#include "editor/drawing/edit_ops.h"
#include "editor/drawing/range_picker.h"
#include "editor/windows/mapping.h"
#include "framework/input/pointer.h"
#include "tests/editor/block_session.h"

namespace {

// Uses the default desk, so picks are mouse clicks at zoom 8 by 6. The steps are the test's own
// methods, and they take effect when Play is called at the end.
struct Blocks : testing::Test, BlockSession {
    BlockSession& CopyLetter() { return Type("ec").Span({0, 0}, {2, 3}); }
    // Queued as a step, so that allocations made by earlier steps do not use up the count. Number
    // 2 lets one allocation succeed and fails the next.
    BlockSession& FailAllocation(int number = 1) {
        return Then([=, this] { host.Fail(Operation::Allocation, number); });
    }
    // Leaves x -8 to 15 and y -3 to 6.
    BlockSession& ShrinkBitmap() { return Type("cc24\r10\r"); }
};

auto PointerIsAt(Point pixel) {
    return [=] { EXPECT_EQ(ScreenToPixel(PointerPosition(), *CurrentWindow()), pixel); };
}

// Drawing the right outline once more leaves the window clean.
auto OutlineIs(Rect range) {
    return [=] {
        DrawRangeOutline(range, *CurrentWindow());
        ExpectWindowsAsRedrawn();
        // Drawing inverts the pixels, so this second call puts back the outline that the tool
        // still has on the screen.
        DrawRangeOutline(range, *CurrentWindow());
    };
}

// Both ends of the area are included. All pixels come from one captured frame, row by row, so two
// results for the same area can be compared place by place.
std::vector<int> ScreenIn(Rect area) {
    const Frame frame = CaptureFrame();
    std::vector<int> pixels;
    for (int y = area.y0; y <= area.y1; ++y)
        for (int x = area.x0; x <= area.x1; ++x)
            pixels.push_back(frame.At({x, y}));
    return pixels;
}

TEST_F(Blocks, TabGoesRoundTheBoxClockwiseAndShiftTabBack) {
    // While the box is one row high, Tab leaves the pointer where it is.
    Type("ei").Pick({0, 0}).GoTo({4, 0}).Key(KEY_TAB).Then(PointerIsAt({4, 0})).GoTo({4, 3});
    for (const Point corner : {Point{4, 0}, {0, 0}, {0, 3}, {4, 3}})
        Key(KEY_TAB).Then(PointerIsAt(corner));
    for (const Point corner : {Point{0, 3}, {0, 0}, {4, 0}, {4, 3}, {0, 3}})
        Key(KEY_SHIFT_TAB).Then(PointerIsAt(corner));
    // The last Shift-Tab left the pointer at (0, 3), so (4, 0) is now the fixed corner. The pick
    // at (3, 1) therefore inverts x 3 to 4 in rows 0 and 1.
    Then(OutlineIs({0, 4, 0, 3})).Pick({3, 1}).Shows({{"###..", "#....", "##.##", "#..##"}});
    Play();
}

TEST_F(Blocks, OutlineFollowsThePointerThroughEveryQuadrant) {
    Type("ei").Pick({1, 1});
    // The rows and columns of (1, 1) itself are among the places, so boxes one pixel wide or high
    // are drawn too.
    for (const Point moving : {Point{5, 4}, {6, 4}, {6, 1}, {1, 1}, {1, -3}, {-4, -2}, {-4, 6}, {2, 2}})
        GoTo(moving).Then(OutlineIs(RectBetween({1, 1}, moving)));
    Play();
}

TEST(RangeOutline, IsCellsFromSixByFiveAndALineBelowThat) {
    const struct {
        Zoom zoom;
        // The box is 4 by 4 pixels and has 12 on its border. At 6 by 5 each of them shows an
        // inverted block of 4 by 4. At 5 by 5 a thin line runs round 20 by 20 screen pixels, and 4
        // is taken off because the corners belong to two sides.
        int invertedPixels;
    } cases[] = {{{6, 5}, 12 * 4 * 4}, {{5, 5}, 4 * 20 - 4}, {{6, 4}, 2 * 24 + 2 * 16 - 4}};
    for (const auto& c : cases) {
        BlockSession s({.zoom = c.zoom});
        s.Then([&] {
            const auto before = ScreenIn(CurrentWindow()->area);
            DrawRangeOutline({3, 0, 3, 0}, *CurrentWindow());
            const auto after = ScreenIn(CurrentWindow()->area);
            // Counts the places at which the two captures differ.
            EXPECT_EQ(
                std::inner_product(before.begin(), before.end(), after.begin(), 0, std::plus{}, std::not_equal_to{}),
                c.invertedPixels);
        });
        s.Play();
    }
}

TEST_F(Blocks, RangeIsCutToTheBitmap) {
    ShrinkBitmap().Type("eb").Pick({0, 9});
    // The corner at (1, 9) is cut to (1, 6). Tab then goes down to (1, 5) and fixes (0, 6), so the
    // last pick blackens x 0 to 1 in rows 5 and 6.
    Dismiss("You must specify").Pick({0, 5}).GoTo({1, 9}).Key(KEY_TAB).Pick({1, 5});
    Shows({{"##.", "##.", "...", "###", "#..", "##.", "#.."}});
    Play();
}

TEST_F(Blocks, PasteBoxTurnsAboutItsCentreAndTellsItsCorners) {
    // The range is 5 by 3, so centred on (6, 5) it covers x 4 to 8 and y 4 to 6. A quarter turn
    // makes that x 5 to 7 and y 3 to 7.
    Type("ec").Span({0, 0}, {4, 2}).Type("ep").GoTo({6, 5}).Then(OutlineIs({4, 8, 4, 6}));
    Type("rr").Then(OutlineIs({5, 7, 3, 7}));
    host.Type("n").Sees("M 5, 3").Type("x").Sees("X 7, 7");
    Type("ro").Then(OutlineIs({5, 7, 3, 7})).Type("rt").Then(OutlineIs({4, 8, 4, 6}));
    // A key that means nothing to the tool gives one beep and leaves it running.
    Type("z").Then([&] { EXPECT_EQ(host.tones.size(), 1u); });
    Play();
}

TEST_F(Blocks, SettingsAreKeptOnlyByAPasteThatIsMade) {
    // This paste is made, so its Invert and its quarter turn are what the last paste of the test
    // must start with. The next one is cancelled, and its Erase and flip must be forgotten.
    CopyLetter().Type("epoirr").Pick({9, 9});
    Type("epoerv\x1b").Then([] { EXPECT_FALSE(FindText("Eras")); });
    Type("em").Span({0, 0}, {1, 1}).host.Sees("Over").Sees("Normal");
    Type("om").Pick({5, 5}).Type("edB\r").host.Sees("Over").Sees("Normal");
    // Within the letter tool the mode carries over from one letter to the next, unlike between
    // tools.
    Type("or").Pick({5, 5}).Type("B\r").host.Sees("Replac");
    // The string is split because the e after \x1b would be read as a hex digit.
    Type(
        "\x1b\x1b"
        "ep")
        .host.Sees("Invert")
        .Sees("CW rot");
    GoTo({5, 5}).Type("\x1b").host.Sees("CHARACTER");
    Play();
}

TEST_F(Blocks, PreviewShowsWhatTheMoveThenDoesInThisWindowAlone) {
    std::vector<int> preview, other;
    Then([&] { other = ScreenIn(WindowTable()[0]->area); });
    Type("em").Span({0, 1}, {2, 3}).Type("rv").Pick({6, 5}, Button::Right).Then([&] {
        // Taken while the preview is up. The other window shows the same character but must not
        // change until the move is accepted.
        preview = ScreenIn(CurrentWindow()->area);
        EXPECT_EQ(ScreenIn(WindowTable()[0]->area), other);
    });
    Type("\r").Then([&] { EXPECT_EQ(ScreenIn(CurrentWindow()->area), preview); }).IsModified(true);
    Play();
}

TEST_F(Blocks, LetterAcceptedInThePreviewIsUndoneAlone) {
    Type("edB\r").Pick({5, 1}).Type("B\r").Pick({8, 1}, Button::Right).Type("\r\x1b");
    // One undo removes the second letter and keeps the first, so each accepted letter saves its
    // own undo state.
    ChooseUndo().Shows({{"###...", "#.....", "##..##", "#....#"}});
    Play();
}

TEST_F(Blocks, PastesThatCannotBeMadeAreRefused) {
    Type("ep").Dismiss("You must first copy");
    // This copy is 11 rows high. It fits now, but not once the bitmap is cut to 10 rows.
    Type("ec").Span({0, -5}, {2, 5}).Then([] { EXPECT_FALSE(CurrentBuffer().modified); });
    ShrinkBitmap().Type("ep").Dismiss("Clipboard is too large");
    CopyLetter().Type("ep").Pick({1, 6}, Button::Right).Dismiss("Cannot do preview");
    // Centred on y 6 the box reaches y 7, one row above the bitmap. The refusal leaves the tool
    // running with its outline in place.
    Pick({1, 6}).Dismiss("The range chosen is out").Then(OutlineIs({0, 2, 4, 7}));
    Pick({-8, 0}).host.Sees("The range chosen is out").Type("\x1b").Sees("CHARACTER");
    Shows(LETTER_F).IsModified(false);
    Play();
}

TEST_F(Blocks, NothingIsLostWhenMemoryRunsOut) {
    CopyLetter().Type("eu").Pick({0, 0});
    // The failure is armed just before the step that allocates. The cut must neither clear its
    // dots nor replace the letter in the clipboard.
    FailAllocation().Pick({1, 1}).Dismiss("Not enough memory to create").Type("em").Pick({0, 0});
    FailAllocation().Pick({1, 1}).Dismiss("Cannot make copy").Type("edB");
    FailAllocation().Type("\r").Dismiss("Could not make buffer").Type("ep");
    FailAllocation().Pick({5, 2}, Button::Right).Dismiss("Not enough memory to use").Type("\x1b");
    // The last Enter is held back, so that the failure is armed after the questions and hits the
    // scaling itself.
    Shows(LETTER_F).IsModified(false).Type("me50\r50");
    FailAllocation(2).Type("\r").Dismiss("Not enough memory to reduce").Type("em").Span({0, 0}, {2, 3}).Type("rr");
    FailAllocation(2).Pick({6, 2}).Dismiss("Internal memory").Type("\x1b").Shows(LETTER_F);
    // Proves that the first copy of the letter is still in the clipboard after all the failures.
    Type("ep").Pick({5, 2}).Shows({{"###.###", "#...#..", "##..##.", "#...#.."}});
    Play();
}

TEST_F(Blocks, GuideColumnsFollowAnInkBoxThatACancelledCommandTightens) {
    // Inverting widens the ink box to x 6, and erasing the same dots does not shrink it. The
    // cancelled command brings it back to x 2, so a guide column left at the old edge would differ
    // from a redraw.
    Type("wgei").Span({5, 0}, {6, 0}).Type("ee").Span({5, 0}, {6, 0}).Type("mb\x1b").Shows(LETTER_F);
    Play();
}

TEST_F(Blocks, HintsComeAndGo) {
    Type("sh").Type("ec").host.Sees("Pick corner of range");
    Pick({0, 0}).host.Sees("Reanchor first corner");
    Pick({2, 3}).Type("ep").Pick({5, -2}, Button::Right).Dismiss("Accept change").host.Sees("w/o");
    Type("\x1b").Then([] { EXPECT_FALSE(FindText("PASTE TOOL")); });
    Play();
}

TEST_F(Blocks, ModifyingNeedsInk) {
    Type("ee").Span({0, 0}, {2, 3});
    for (const char* keys : {"me", "ml", "mr", "mb"})
        Type(keys).Dismiss("This operation cannot");
    // One undo brings the letter back, so the refused commands have not touched the undo state.
    ChooseUndo().Shows(LETTER_F);
    Play();
}

TEST_F(Blocks, EnlargingNeedsOneLineToSpare) {
    // From the letter's corner there are 7 rows, y 0 to 6, and 16 columns, x 0 to 15. 175 percent
    // of 4 rows is 7 and 534 percent of 3 columns is 16; both would just fit, yet are refused. 500
    // by 150 gives 15 by 6, and the ink box takes in the spare line.
    ShrinkBitmap().Type("me900\r175\r").Dismiss("Vertical expansion");
    Type("me534\r\r").Dismiss("Horizontal expansion").Shows(LETTER_F);
    Type("me500\r150\r").Then([] { EXPECT_EQ(CurrentBuffer().ink, (Rect{0, 15, 0, 6})); });
    Play();
}

TEST_F(Blocks, SlantAndBoldAreCutAtTheEdge) {
    Type("cc8\r6\rmb500\r500\r").Shows({std::vector<std::string>(5, "########")});
    // Each row moves left by its height above y 0. The row y 1 keeps one of its two dots, and the
    // rows y 2 and 3 move out past x 0.
    ChooseUndo().Type("ml1\r").Shows({{"#", "#"}});
    Play();
}

TEST_F(Blocks, ReducedInkMovesTowardsTheBaselineAsFarAsTheBitmapGoes) {
    // The corner at y -11 is halved to -5. In the bitmap of 6 rows the ink stops at -8 instead,
    // and coming from y 9 it stops at 8 rather than 4.
    Type("mv-11\rme\r50\r").Shows({{"###", "##."}, {0, -5}}).ChooseUndo();
    Type("cc8\r6\rme\r50\r").Shows({{"###", "##."}, {0, -8}}).ChooseUndo();
    Type("mv5\rmv5\rmv5\rmv5\rme\r50\r").Shows({{"###", "##."}, {0, 8}});
    Play();
}

TEST_F(Blocks, PrimitivesRefuseBoxesThatAreNotInsideTheBitmap) {
    Then([] {
        EditBuffer& buffer = CurrentBuffer();
        for (const Rect box :
             {Rect{2, 1, 0, 0}, {0, 0, 2, 1}, Shifted(buffer.range, {1, 0}), Shifted(buffer.range, {0, -1})}) {
            for (const auto change : {EditInvertBox, EditBlackenBox, EditEraseBox, EditOutlineBox})
                EXPECT_FALSE(change(box, buffer, Undo::Save));
            EXPECT_FALSE(EditCopyOut(box, buffer));
        }
        EXPECT_FALSE(EditSetPixel({buffer.range.x1 + 1, 0}, buffer, true));
        // The result tells whether a dot changed: (0, 0) is black already and (1, 0) is white
        // already.
        EXPECT_FALSE(EditSetPixel({0, 0}, buffer, true));
        EXPECT_FALSE(EditSetPixel({1, 0}, buffer, false));
    });
    // A refused change must not save an undo state, even though Undo::Save was asked for.
    Shows(LETTER_F).IsModified(false).ChooseUndo().Dismiss("No changes to undo");
    Play();
}

TEST_F(Blocks, PrimitivesWidenTheInkBoxButNeverShrinkIt) {
    Then([] {
        EditBuffer& buffer = CurrentBuffer();
        const auto copy = EditCopyOut({-7, 1, 2, 3}, buffer);
        // Nine columns take two bytes a row, with the top row first and the leftmost dot in the
        // highest bit. In row y 3 the dots x 0 and x 1 are the eighth and ninth, hence 0x01, 0x80.
        EXPECT_THAT(ByteView(copy->bits), testing::ElementsAre(0x01, 0x80, 0x01, 0x00));
        EditEraseBox({-5, 5, -5, 5}, buffer, Undo::Keep);
        EXPECT_EQ(buffer.ink, (Rect{0, 2, 0, 3}));
        // Nothing turns black here, yet the ink box grows to take in the whole target.
        EditCombine({0, 8, 4, 5}, CombineMode::Erase, *copy, buffer, Undo::Keep);
        EXPECT_EQ(buffer.ink, (Rect{0, 8, 0, 5}));
        // A ring, a single column, a 2 by 2 box without an inside, and a single dot.
        for (const Rect box : {Rect{0, 2, 0, 2}, {4, 4, 0, 2}, {6, 7, 0, 1}, {-2, -2, 0, 0}})
            EditOutlineBox(box, buffer, Undo::Keep);
    });
    Shows({{"..###.#...", "..#.#.#.##", "#.###.#.##"}, {-2, 0}});
    Play();
}

}  // namespace
