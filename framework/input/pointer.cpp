/*
 * Passes pointer calls to the platform's mouse functions while a mouse is in use, and otherwise
 * runs a cursor of its own, painted with two masks over saved screen contents. One state record
 * holds the shape, step and range for both cases, plus the position, hide count and saved pixels
 * of the drawn cursor. A new position or shape for that cursor is set between a hide and a show,
 * so the old box is restored before the new one is saved. PointerInit has to run first, since it
 * sets the range and decides whether there is a mouse.
 */
#include "framework/input/pointer.h"

#include <memory>

#include "framework/dialogs/messages.h"
#include "framework/hooks.h"
#include "framework/screen/draw.h"
#include "platform/break_guard.h"
#include "platform/video.h"

constexpr PointerShape ARROW_POINTER = {{0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F,
                                         0x001F, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F},
                                        {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x78C0,
                                         0x7C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0180},
                                        {-1, -1}};

namespace {

constexpr PointerShape CHORD_POINTER = {{0x07E0, 0x0180, 0x0000, 0xC003, 0xF00F, 0xC003, 0x0000, 0x0180, 0x07E0, 0xFFFF,
                                         0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
                                        {0x0000, 0x700E, 0x1C38, 0x0660, 0x03C0, 0x0660, 0x1C38, 0x700E},
                                        {8, 7}};

constexpr Size SHAPE_SIZE{16, 16};
// What shows of the drawn cursor at the right and bottom of its range. More than 8 columns keeps its rows two bytes.
constexpr Size LEAST_SHOWN{10, 2};

using MaskBytes = std::array<uint8_t, PackedSize(SHAPE_SIZE)>;

struct PointerState {
    PointerShape shape = ARROW_POINTER;
    Size step{1, 1};
    Point lastLeftRelease;
    Rect range;
    // The rest is the cursor that is drawn when there is no mouse.
    Point position;
    Rect drawnBox;
    // The cursor is on the screen at 0; starting at 1 lets the first PointerShow draw it.
    int hideCount = 1;
    // Room for an unclipped shape: 32 bytes in each plane.
    std::array<uint8_t, PackedSize(SHAPE_SIZE) * PLANE_COUNT> saveUnder{};
} pointer;

MaskBytes Packed(const std::array<uint16_t, 16>& rows) {
    MaskBytes bytes;
    for (size_t y = 0; y < rows.size(); ++y) {
        // High byte first, because bit 7 of the first byte is the leftmost pixel: 0x8001 becomes
        // 0x80, 0x01.
        bytes[2 * y] = rows[y] >> 8;
        bytes[2 * y + 1] = rows[y] & 0xFF;
    }
    return bytes;
}

void SoftCursorShow() {
    if (--pointer.hideCount != 0)
        return;
    const Rect range = pointer.range;
    const Point wanted = pointer.position - pointer.shape.hotSpot;
    // The corner stops short of the right and bottom edges so that part of the shape stays
    // visible. In a range of columns 0 to 319 it goes no further than 310, which leaves ten
    // columns.
    const Point corner{std::min(std::max(wanted.x, range.x0), range.x1 + 1 - LEAST_SHOWN.width),
                       std::min(std::max(wanted.y, range.y0), range.y1 + 1 - LEAST_SHOWN.height)};
    // The box starts at the corner itself, so the masks need no shifting; clipping takes away just
    // their right columns and bottom rows.
    pointer.drawnBox = Intersection(RectAt(corner, SHAPE_SIZE), {corner.x, range.x1, corner.y, range.y1});
    // The save must precede the masks, or hiding would put the cursor's own pixels back.
    ScreenSaveRestore(pointer.saveUnder, pointer.drawnBox, ROP_SAVE);
    const MaskBytes andMask = Packed(pointer.shape.andMask), xorMask = Packed(pointer.shape.xorMask);
    // AND clears where its mask is 0, then XOR inverts where its mask is 1. Pixels with AND 1 and
    // XOR 0 keep what the screen had.
    BlitPacked(corner, {andMask, SizeOf(pointer.drawnBox)}, ROP_AND);
    BlitPacked(corner, {xorMask, SizeOf(pointer.drawnBox)}, ROP_XOR);
}

void SoftCursorHide() {
    // Uses the box stored when the cursor was drawn, so a range changed in between does no harm to
    // the restore.
    if (pointer.hideCount++ == 0)
        ScreenSaveRestore(pointer.saveUnder, pointer.drawnBox, ROP_RESTORE);
}

}  // namespace

void PointerInit(MouseMode mode) {
    // Members not named here go back to their defaults: arrow shape, step of one pixel, hide count
    // 1.
    pointer = {.range = ScreenRect(), .position = {ScreenWidth() / 2, ScreenHeight() / 2}};
    // Insisting on a mouse still needs one that answers, so it comes to the same as detecting it.
    if (mode == MouseMode::None || !StartMouse(ScreenRect()))
        return StopMouse();
    SetMouseShape(pointer.shape);
    MoveMouse(pointer.position);
}

void PointerShow() { MouseInUse() ? ShowMouse() : SoftCursorShow(); }

void PointerHide() { MouseInUse() ? HideMouse() : SoftCursorHide(); }

Point PointerPosition() { return MouseInUse() ? MousePosition() : pointer.position; }

void PointerMoveTo(Point position) {
    if (MouseInUse())
        return MoveMouse(position);
    // Lives to the end of the function, so its destructor redraws the cursor at the new position,
    // unless an outer hide is still in force.
    const HiddenPointer hidden;
    const Rect range = pointer.range;
    pointer.position = Clamped(position, {range.x0, range.x1 - 1, range.y0, range.y1 - 1});
}

void PointerCentreIn(Rect area) { PointerMoveTo(area.Centre()); }

bool PointerKeyMove(int key) {
    // Each comparison counts as 0 or 1, so KEY_LEFT gives (-1, 0); with a step of 8 by 16 that
    // moves the pointer 8 pixels left.
    const Point direction{(key == KEY_RIGHT) - (key == KEY_LEFT), (key == KEY_DOWN) - (key == KEY_UP)};
    if (direction == Point{})
        return false;
    PointerMoveTo(PointerPosition() + Point{direction.x * pointer.step.width, direction.y * pointer.step.height});
    return true;
}

void PointerSetShape(const PointerShape& shape) {
    if (shape == pointer.shape)
        return;
    const HiddenPointer hidden;
    pointer.shape = shape;
    SetMouseShape(shape);
}

ScopeGuard UsePointerShape(const PointerShape& shape) {
    // The old shape is copied into the guard before the new one is set. Nested guards have to end
    // in reverse order to get back to the first shape.
    ScopeGuard guard([old = pointer.shape] { PointerSetShape(old); });
    PointerSetShape(shape);
    return guard;
}

void PointerSetStep(Size step) { pointer.step = step; }

ScopeGuard UsePointerStep(Size step) { return ScopedValue(pointer.step, step); }

Rect PointerRange() { return pointer.range; }

void PointerSetRange(Rect range) {
    // Kept as passed, while the mouse gets just the part on the screen. A cursor already drawn
    // stays put until it is next moved or shown.
    pointer.range = range;
    if (MouseInUse())
        return ConfineMouse(Intersection(range, ScreenRect()));
    if (range.x0 < 0 || range.x1 >= ScreenWidth())
        ReportProgramError(403);
    if (range.y0 < 0 || range.y1 >= ScreenHeight())
        ReportProgramError(402);
}

void PointerFullRange() { PointerSetRange(ScreenRect()); }

ScopeGuard UsePointerRange(Rect range) {
    PointerSetRange(range);
    // The earlier range is not remembered: when a nested guard ends, the outer restriction is gone
    // too.
    return ScopeGuard(PointerFullRange);
}

bool PointerLeftDown() { return MouseButtonDown(Button::Left); }

bool PointerRightDown() { return MouseButtonDown(Button::Right); }

int PointerLeftReleased() {
    const ButtonReleases releases = TakeMouseReleases(Button::Left);
    // Without a release the earlier position stands. Discarding comes through here as well, so a
    // discarded release also updates it.
    if (releases.count > 0)
        pointer.lastLeftRelease = releases.position;
    return releases.count;
}

int PointerRightReleased() { return TakeMouseReleases(Button::Right).count; }

void PointerDiscardReleases() {
    PointerLeftReleased();
    PointerRightReleased();
}

Point LastLeftRelease() { return pointer.lastLeftRelease; }

bool PointerChordWait() {
    if (!PointerLeftDown() || !PointerRightDown())
        return false;
    // The guard outlives the wait, so the former shape returns once both buttons are up.
    const auto shape = UsePointerShape(CHORD_POINTER);
    PointerWaitRelease();
    return true;
}

void PointerWaitRelease() {
    while (PointerLeftDown() || PointerRightDown())
        WaitForInput();
    PointerDiscardReleases();
}

ScopeGuard InstallBreakHandler() {
    InstallBreakGuard(Hangup::Breaks);
    SetBreakHandler(BreakQuit);
    // A shared pointer keeps the lambda copyable and lets it end this inner guard first, ahead of
    // the handler and the break guard: the reverse of the order they were set up in.
    auto endings = std::make_shared<ScopeGuard>(BreakOnEveryEnding());
    return ScopeGuard([endings]() mutable {
        endings.reset();
        SetBreakHandler(nullptr);
        RemoveBreakGuard();
    });
}
