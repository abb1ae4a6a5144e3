// What windows put on the screen.

#include <random>

#include "editor/drawing/edit_ops.h"
#include "editor/font/working_font.h"
#include "editor/shell/desktop.h"
#include "editor/windows/clipping.h"
#include "editor/windows/frame.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/mapping.h"
#include "editor/windows/render.h"
#include "editor/windows/view.h"
#include "editor/windows/window_manager.h"
#include "framework/hooks.h"
#include "tests/editor/editor_fixture.h"

namespace {

using testing::ElementsAre;
using WindowDrawing = EditorTest;

constexpr int VGA_PAPER = 5, VGA_INK = 6, VGA_SHADE = 7;
// From 1 up, a zoom is the size of a pixel's cell in screen dots; below that one dot stands for 2
// - zoom pixels, so 0 means two and -6 eight.
constexpr Zoom ZOOMS[] = {{1, 1}, {2, 2}, {3, 1}, {7, 5}, {40, 30}, {0, 0}, {-1, -1}, {-6, -4}, {5, -2}, {-3, 4}};

// Three views of one character with guidelines; the first lies under the other two. They fit every screen.
void UseOverlappingWindows(EditorSession& session) {
    // Left, right, top and bottom come first, then the character code and the zooms. The second
    // and third windows overlap the first but not each other: one ends at row 97, the other starts
    // at 111.
    PutFile("three.cfg", ConfigWith("WINDOW 5 420 15 180 65 4 4 1\n"
                                    "WINDOW 217 520 20 97 65 3 2 1\n"
                                    "WINDOW 60 333 111 183 65 0 0 1\n"));
    session.host.MoveTo({600, 150});
}
const Arguments THREE_WINDOWS{"test.fon", "/cthree.cfg"};

// Frames, marks and status fields too.
void ExpectScreenAsRedrawn(const char* after) {
    // Compares what drawing has left so far with a full redraw. FAIL returns at the first dot that
    // differs, so a broken area gives one message.
    const Frame before = CaptureFrame();
    RedisplayScreen();
    const Frame redrawn = CaptureFrame();
    const Rect area = WindowArea();
    for (int y = area.y0; y <= area.y1; ++y)
        for (int x = area.x0; x <= area.x1; ++x)
            if (before.At({x, y}) != redrawn.At({x, y}))
                FAIL() << "after " << after << " at " << x << ", " << y;
}

// Both corners count as inside, and an empty box would divide by zero. Braces evaluate x before y,
// so the order of the two draws is fixed.
Point RandomIn(Rect box, std::minstd_rand& random) {
    return {box.x0 + static_cast<int>(random() % box.Width()), box.y0 + static_cast<int>(random() % box.Height())};
}

// Each step starts from the ink the last one left. The boxes reach beyond nearInk, so later zooms
// can begin with leftovers outside it.
void ChangeBitByBit(EditWindow& window, std::minstd_rand& random) {
    EditBuffer& buffer = *window.buffer;
    const Rect nearInk{-6, 14, -5, 12};
    for (int i = 0; i < 300; ++i)
        EditSetPixel(RandomIn(nearInk, random), buffer, random() % 2);
    ExpectScreenAsRedrawn("single pixels");

    for (int i = 0; i < 4; ++i)
        EditInvertBox(RectBetween(RandomIn(Grown(nearInk, 9, 9), random), RandomIn(nearInk, random)), buffer,
                      Undo::Keep);
    ExpectScreenAsRedrawn("boxes");

    // The bitmap stays as it is here; pieces of the screen up to 90 by 40 dots past a random
    // corner are redrawn.
    for (int i = 0; i < 20; ++i) {
        const Point corner = RandomIn(window.outer, random);
        RedrawScreenRect(Intersection(RectBetween(corner, corner + RandomIn({0, 90, 0, 40}, random)), WindowArea()));
    }
    ExpectScreenAsRedrawn("exposures");

    for (int y = nearInk.y0; y <= nearInk.y1; ++y)
        for (int x = nearInk.x0; x <= nearInk.x1; ++x)
            EditSetPixel({x, y}, buffer, false);
    ExpectScreenAsRedrawn("erasing");
}

// From zoom 1 up the block is one pixel. Below that it holds the pixels behind one dot: at 5 by
// -2, one across and four down. Rows are numbered upwards, hence the minus.
bool BlockHasInk(Point first, const EditWindow& window) {
    for (int down = 0; down < std::max(2 - window.zoom.y, 1); ++down)
        for (int across = 0; across < std::max(2 - window.zoom.x, 1); ++across)
            if (EditGetPixel(first + Point{across, -down}, *window.buffer))
                return true;
    return false;
}

void ExpectInkInItsCells(const EditWindow& window) {
    const Frame frame = CaptureFrame();
    const auto [zoomX, zoomY] = window.zoom;
    // Cells show a gap from width 3 and height 2: one of 7 by 5 lights 5 by 4 dots, one of 2 by 2
    // both columns but one row.
    const int litWidth = std::max(zoomX - 2, 2), litHeight = std::max(zoomY - 1, 1);
    for (int y = window.area.y0; y <= window.area.y1; ++y)
        for (int x = window.area.x0; x <= window.area.x1; ++x) {
            // A reduced axis has no cells; the 1 avoids a division by zero and makes each dot
            // count as lit.
            const bool lit = (x - window.area.x0) % std::max(zoomX, 1) < litWidth &&
                             (y - window.area.y0) % std::max(zoomY, 1) < litHeight;
            ASSERT_EQ(frame.At({x, y}) == VGA_INK, lit && BlockHasInk(ScreenToPixel({x, y}, window), window))
                << x << ", " << y;
        }
}

}  // namespace

TEST(IncrementalDrawing, LeavesWhatAFullRedrawWould) {
    for (const char* adapter : {"vga", "ega", "ega-mono", "cga", "hercules"}) {
        EditorSession session;
        // The setting has to outlast Edit below, which plays the queued steps.
        const auto chosen = ScopedSetting("KV_ADAPTER", adapter);
        UseOverlappingWindows(session);
        session.host.Then([&] {
            std::minstd_rand random;
            EditWindow& window = *WindowTable()[0];
            for (const Zoom zoom : ZOOMS) {
                SCOPED_TRACE(Format("%s at %d x %d", adapter, zoom.x, zoom.y));
                SetWindowZoom({3, 2}, zoom, window, Redraw::Yes);
                ChangeBitByBit(window, random);
            }
            // Raising the first window covers parts of the other two, which must come back when
            // their turn comes.
            for (EditWindow* each : WindowTable()) {
                WindowToFront(*each);
                ExpectScreenAsRedrawn("bringing to the front");
            }
            WindowToBack(*CurrentWindow());
            ExpectScreenAsRedrawn("sending to the back");
            CloseWindow(*WindowTable()[1]);
            ExpectScreenAsRedrawn("closing");
        });
        session.Edit(THREE_WINDOWS);
    }
}

// Checks the screen against the bitmap, not against a redraw, so a mistake that drawing and
// redrawing share would show here.
TEST_F(WindowDrawing, InkFillsItsCellsAtEveryZoom) {
    PutFile("noise.fon", HouseFontBytes({{'A', NoisePicture({203, 150}, 1, 4)}}));
    host.Then([] {
        for (const Zoom zoom : ZOOMS) {
            SCOPED_TRACE(Format("%d x %d", zoom.x, zoom.y));
            SetWindowZoom({0, 0}, zoom, *CurrentWindow(), Redraw::Yes);
            ExpectInkInItsCells(*CurrentWindow());
        }
    });
    Edit({"noise.fon", "A"});
}

TEST_F(WindowDrawing, GuidelinesLieUnderTheInkAndTheOutsideIsShaded) {
    host.Type("wg").Then([] {
        EditWindow& window = *CurrentWindow();
        const auto colourOf = [&](Point pixel) { return CaptureFrame().At(PixelToCell(pixel, window)); };
        const Rect ink = window.buffer->ink, range = window.buffer->range;
        for (const Zoom zoom : {Zoom{1, 1}, Zoom{6, 6}}) {
            SetWindowZoom({3, 3}, zoom, window, Redraw::Yes);
            EXPECT_EQ(colourOf({ink.x0, 0}), VGA_INK);
            // These are the baseline and the three heights on the G page below, checked four
            // columns past the ink, where nothing hides them.
            for (const int row : {0, 7, -2, 4})
                EXPECT_EQ(colourOf({ink.x1 + 4, row}), VGA_SHADE) << row;
            // With ink in columns 0 to 6 these are the margins -2 and 8 of the page below. Row 1
            // is clear of the horizontal guidelines.
            for (const int column : {ink.x0 - 2, ink.x1 + 2})
                EXPECT_EQ(colourOf({column, 1}), VGA_SHADE) << column;
            EXPECT_EQ(colourOf({ink.x1 + 1, 1}), VGA_PAPER);
        }
        // Brings the top left corner of the bitmap into view; y1 is the highest row, so the
        // outside begins one row above it.
        SetWindowZoom({range.x0, range.y1}, {1, 1}, window, Redraw::Yes);
        EXPECT_EQ(colourOf({range.x0, range.y1}), VGA_PAPER);
        EXPECT_EQ(colourOf({range.x0 - 1, range.y1}), VGA_SHADE);
        EXPECT_EQ(colourOf({range.x0, range.y1 + 1}), VGA_SHADE);
    });
    host.Type("G")
        .Sees("Ascender         7")
        .Sees("Xheight          4")
        .Sees("Descender       -2")
        .Sees("Lm = -2  rm = 8");
    // The menu item names the change it would make, so it reads off while the guidelines show.
    host.Type("\rw").Sees("Guidelines off").Type("gw").Sees("Guidelines on").Key(KEY_ESC);
    Edit();
}

TEST_F(WindowDrawing, GuidelinesComeFromTheHeightOfAFontWithoutTheirLetters) {
    PutFile("a.fon", HouseFontBytes({{'A', SampleFont().at('A')}}));
    host.Then([] {
        WorkingFont().set.hp.height = 200;  // twelve points, in quarter dots
        UpdateGuidelinesForRange('x', 'z', Redraw::No);
        EXPECT_THAT(GuideRows(), ElementsAre(0, 32, -16, 24));
    });
    Edit({"a.fon", "A"});
}

TEST_F(WindowDrawing, StatusFields) {
    UseOverlappingWindows(*this);
    // The literals are split because a hex escape takes in all hex digits after it, and F and 2
    // are such digits.
    host.Sees(
            "\x18"
            "F2")
        .Sees(
            "\x18"
            "F3")
        .Then([] {
            EXPECT_FALSE(
                FindText("\x18"
                         "F1"))
                << "covered";
            EditWindow& window = *CurrentWindow();
            const std::pair<int, const char*> codes[] = {{1, "^A"}, {32, "SP"}, {200, "200"}};
            for (const auto& [code, text] : codes) {
                const auto changed = ScopedValue(window.buffer->code, code);
                ShowCharacterCode(window);
                EXPECT_TRUE(FindText(text)) << text;
            }
            // Each number has room for four characters, so larger ones stop at 9999 and -999.
            ShowCursorCoordinates({10000, -1000}, window);
            EXPECT_TRUE(FindText("A 9999, -999"));
            EXPECT_EQ(CaptureFrame().At({window.strip.coordinates.x0 + 12, window.strip.coordinates.y0}),
                      VGA_PAPER ^ 15);
            ShowToolText("abcdefgh", window);
            EXPECT_TRUE(FindText("abcde"));
            EXPECT_FALSE(FindText("abcdef"));
        });
    host.Type("#").Sees("65");
    Edit(THREE_WINDOWS);
}

TEST_F(WindowDrawing, ViewsAreFittedAndKeptNearTheBitmap) {
    PutFile("one.cfg", ConfigWith("WINDOW 2 269 13 52 65\n"));
    host.Then([this] {
        EditWindow& window = *CurrentWindow();
        const Rect range = window.buffer->range;
        // The view is 254 dots wide: 254 / 8 is rounded up to 32, and -6 puts eight pixels behind
        // each dot, 254 * 8 = 2032.
        for (const auto& [zoom, columns] : {std::pair{1, 254}, {8, 32}, {-6, 2032}}) {
            SetWindowZoom({0, 0}, {zoom, 1}, window, Redraw::No);
            EXPECT_EQ(window.shown.Width(), columns);
        }
        // 42 columns fit into 254 dots six times, while 47 rows in 23 dots need three pixels to a
        // dot, which is zoom -1.
        SetWindowRange(RectAt({range.x0, range.y0}, {42, 47}), window, Redraw::No);
        EXPECT_EQ(window.zoom, (Zoom{6, -1}));

        // Asked for a place far off the bitmap, the view stops with half its columns, 127,
        // outside. Panning may go on until 12 columns of the bitmap are left; one more step is
        // refused with a tone.
        SetWindowZoom({range.x0 - 500, 0}, {1, 1}, window, Redraw::No);
        EXPECT_EQ(window.shown.x0, range.x0 - 127);
        PanWindow(window, {range.x0 + 11 - window.shown.x1, 0});
        EXPECT_TRUE(host.tones.empty());
        PanWindow(window, {-1, 0});
        EXPECT_EQ(window.shown.x1, range.x0 + 11);
        EXPECT_FALSE(host.tones.empty());
    });
    Edit({"test.fon", "/cone.cfg"});
}

TEST(Clipping, PiecesCoverWhatIsVisibleOnce) {
    std::minstd_rand random;
    const Rect field{0, 15, 0, 15};
    const auto anyRect = [&] { return RectBetween(RandomIn(field, random), RandomIn(field, random)); };
    for (int round = 0; round < 200; ++round) {
        const Rect box = anyRect(), inFront[] = {anyRect(), anyRect(), anyRect(), anyRect()};
        const auto pieces = VisiblePieces(box, inFront);
        for (int y = field.y0; y <= field.y1; ++y)
            for (int x = field.x0; x <= field.x1; ++x) {
                const auto holds = [&](Rect rect) { return rect.Contains({x, y}); };
                // The right side is 0 or 1, so a dot held by two pieces fails just as one that is
                // left out.
                ASSERT_EQ(std::ranges::count_if(pieces, holds), holds(box) && std::ranges::none_of(inFront, holds));
            }
    }
}
