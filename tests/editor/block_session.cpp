/*
 * Turns steps given in pixels of a character into scripted input for the editor, and reads the
 * dots back for comparison. The constructor writes a font and a layout of two windows, each step
 * adds to the host's script and returns the session, and Play starts the editor on them. Checks
 * and most pointer positions are worked out inside Then, because the windows exist only while the
 * editor runs. A script therefore has to be complete before Play.
 */
#include "tests/editor/block_session.h"

#include "editor/drawing/edit_ops.h"
#include "editor/windows/mapping.h"
#include "framework/input/pointer.h"
#include "platform/format.h"

namespace {

Point CentreOfCell(Point pixel) { return PixelToCellCentre(pixel, *CurrentWindow()).value(); }

// The sign chooses the key: -3 queues three strokes of backwards, and 0 queues none.
void QueueArrows(int count, int forwards, int backwards) {
    for (int step = 0; step < std::abs(count); ++step)
        QueueInput(Keystroke{count > 0 ? forwards : backwards});
}

}  // namespace

void PrintTo(const Ink& ink, std::ostream* out) {
    *out << "at " << ink.corner.x << ", " << ink.corner.y;
    for (const std::string& row : ink.rows)
        *out << "\n" << row;
}

EditBuffer& CurrentBuffer() { return *CurrentWindow()->buffer; }

Ink InkOf(const EditBuffer& buffer) {
    // The box comes from the bits and not from buffer.ink, so a wrong ink box cannot hide or add
    // dots.
    const Rect box = StorageBoxToPixels(BitmapInkBox(buffer.raster->Bits()), buffer);
    if (box.Empty())
        return {};
    // Holds when the ink box contains the dots. It may be larger, since erasing does not shrink
    // it.
    EXPECT_EQ(Intersection(box, buffer.ink), box) << "ink outside the ink box";
    EXPECT_TRUE(EditRangeValid(buffer.ink, buffer)) << "ink box outside the bitmap";
    Ink ink{.corner = {box.x0, box.y0}};
    // y grows upwards, so the rows are read from the top down to match the pictures in the tests.
    for (int y = box.y1; y >= box.y0; --y) {
        std::string& row = ink.rows.emplace_back();
        for (int x = box.x0; x <= box.x1; ++x)
            row += EditGetPixel({x, y}, buffer) ? '#' : '.';
    }
    return ink;
}

// The adapter setting is held by a member, so it lasts until the session ends and covers Play.
BlockSession::BlockSession(const Desk& desk) : desk_(desk), adapter_(ScopedSetting("KV_ADAPTER", desk.adapter)) {
    PutFile("test.fon",
            HouseFontBytes({{' ', {.advance = 4}}, {'A', {5, 1, 3, LETTER_F.rows}}, {'B', {3, 0, 1, {"##", ".#"}}}}));
    // The four numbers are left, right, top and bottom. With overlap the windows share x 140 to
    // 272 and y 60 to 230; without it one ends at x 272 and the other starts at 280.
    const char* behind = desk.overlapped ? "4 272 60 320" : "4 272 16 300";
    const char* inFront = desk.overlapped ? "140 630 16 230" : "280 630 16 300";
    PutFile("desk.cfg", ConfigWith(Format("WINDOW %s 65 3 2 1\nWINDOW %s 65 %d %d %d\n", behind, inFront, desk.zoom.x,
                                          desk.zoom.y, int{desk.overlapped})));
    if (desk.overlapped)
        Type("sh");
    // The desk is copied, because the step runs later, when a default argument no longer exists.
    Then([desk] { ASSERT_EQ(WindowTable().front()->obscuring.empty(), !desk.overlapped); });
}

void BlockSession::Play() {
    host.hasMouse = desk_.hand != Hand::Keyboard;
    Edit({"test.fon", "A", "/cdesk"});
}

BlockSession& BlockSession::Menu(const std::string& title, const std::string& item, std::string_view keys) {
    // The hasty mouse uses the hot keys as well; its clicks alone differ.
    if (desk_.hand != Hand::Mouse)
        return Type(keys);
    host.PointAt(title).Press().PointAt(item).Release();
    return *this;
}

BlockSession& BlockSession::Type(std::string_view keys) {
    host.Type(keys);
    return *this;
}

BlockSession& BlockSession::Key(int code) {
    host.Key(code);
    return *this;
}

BlockSession& BlockSession::GoTo(Point pixel) {
    if (desk_.hand != Hand::Keyboard)
        return Then([pixel] { QueueInput(CentreOfCell(pixel)); });
    // The way depends on where the pointer is when the step runs, so it is measured then. From (4,
    // 3) to (2, 4) it is two strokes left and one up.
    return Then([pixel] {
        const Point way = pixel - ScreenToPixel(PointerPosition(), *CurrentWindow());
        QueueArrows(way.x, KEY_RIGHT, KEY_LEFT);
        QueueArrows(way.y, KEY_UP, KEY_DOWN);
    });
}

BlockSession& BlockSession::Pick(Point pixel, Button button) {
    switch (desk_.hand) {
    case Hand::Mouse: ClickPixel(pixel, button); break;
    case Hand::Keyboard: GoTo(pixel).Key(button == Button::Left ? KEY_ENTER : KEY_INSERT); break;
    // The press is sent from the old position, and the movement and the release follow in one
    // step.
    case Hand::HastyMouse:
        host.Press(button).Then([=] {
            MoveMouse(CentreOfCell(pixel));
            QueueInput(ButtonChange{button, false});
        });
    }
    return *this;
}

BlockSession& BlockSession::Dismiss(const std::string& text) {
    host.Sees(text).Type(" ");
    return *this;
}

BlockSession& BlockSession::Then(std::function<void()> action) {
    host.Then(std::move(action));
    return *this;
}

BlockSession& BlockSession::Shows(const Ink& ink) {
    // The picture is copied, since callers pass temporaries that are gone when the step runs.
    return Then([ink] {
        EXPECT_EQ(InkOf(CurrentBuffer()), ink);
        ExpectWindowsAsRedrawn();
    });
}

BlockSession& BlockSession::IsModified(bool modified) {
    return Then([modified] { EXPECT_EQ(CurrentBuffer().modified, modified); });
}
