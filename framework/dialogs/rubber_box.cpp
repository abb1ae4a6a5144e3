#include "framework/dialogs/rubber_box.h"

#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/hooks.h"
#include "framework/input/pointer.h"
#include "framework/screen/brackets.h"

namespace {

constexpr Size KEY_STEP{8, 8};

constexpr PointerShape MOVE_POINTER = {{0xFE3F, 0xFC1F, 0xF80F, 0xF80F, 0xE633, 0xC631, 0x8000, 0x8000, 0x8000, 0xC631,
                                        0xE633, 0xF80F, 0xF80F, 0xFC1F, 0xFE3F, 0xFFFF},
                                       {0x0080, 0x01C0, 0x03E0, 0x0080, 0x0080, 0x1084, 0x3086, 0x7FFF, 0x3086, 0x1084,
                                        0x0080, 0x0080, 0x03E0, 0x01C0, 0x0080, 0x0000},
                                       {7, 7}};

constexpr PointerShape CORNER_POINTER = {{0xFEFF, 0xFC7F, 0xF83F, 0xF11F, 0xE38F, 0xC7C7, 0x8FE3, 0x1FF1, 0x8FE3,
                                          0xC7C7, 0xE38F, 0xF11F, 0xF83F, 0xFC7F, 0xFEFF, 0xFFFF},
                                         {0x0000, 0x0100, 0x0280, 0x0440, 0x0820, 0x1010, 0x2008, 0x4004, 0x2008,
                                          0x1010, 0x0820, 0x0440, 0x0280, 0x0100, 0x0000, 0x0000},
                                         {7, 7}};

// An inverted outline that is on the screen while it lives.
class RubberBand {
public:
    explicit RubberBand(Rect box) : box_(box) { Invert(); }
    ~RubberBand() { Invert(); }
    RubberBand(const RubberBand&) = delete;
    RubberBand& operator=(const RubberBand&) = delete;

    void MoveTo(Rect box) {
        if (box == box_)
            return;
        Invert();
        box_ = box;
        Invert();
    }

private:
    void Invert() const { OutlineRectHidden(box_, ROP_XOR); }

    Rect box_;
};

std::optional<Rect> SpanBox(Point anchor) {
    RubberBand band(RectBetween(anchor, anchor));
    for (;;) {
        band.MoveTo(RectBetween(anchor, PointerPosition()));
        auto [event, moving] = NextEventAt();
        switch (event) {
        case KEY_TAB:
        case KEY_SHIFT_TAB:
            if ((event == KEY_TAB ? NextCornerClockwise : NextCornerCounterclockwise)(anchor, moving))
                PointerMoveTo(moving);
            break;
        case KEY_ENTER:
        case EV_LEFT: return RectBetween(anchor, moving);
        case EV_ABORT: return std::nullopt;
        case KEY_INSERT:
        case EV_RIGHT: anchor = moving; break;
        default: BeepUnlessIdle(event);
        }
    }
}

}  // namespace

CommandCode MoveBox(Rect& box, Rect limits, RightButton right) {
    const Point centre = box.Centre();
    const Rect aroundCentre = Shifted(box, Point{} - centre);
    const auto shape = UsePointerShape(MOVE_POINTER);
    const auto range = UsePointerRange({limits.x0 - aroundCentre.x0, limits.x1 - aroundCentre.x1,
                                        limits.y0 - aroundCentre.y0, limits.y1 - aroundCentre.y1});
    const auto step = UsePointerStep(KEY_STEP);
    PointerMoveTo(centre);
    RubberBand band(box);
    for (;;) {
        const auto [event, position] = NextEventAt();
        box = Shifted(aroundCentre, position);
        band.MoveTo(box);
        switch (event) {
        case KEY_ENTER:
        case EV_LEFT: return EV_LEFT;
        case EV_ABORT: return EV_ABORT;
        case KEY_INSERT:
        case EV_RIGHT:
            if (right == RightButton::Allowed)
                return EV_RIGHT;
            break;
        default: BeepUnlessIdle(event);
        }
    }
}

std::optional<Rect> DefineBox(Point anchor, std::string_view title, std::string_view what, std::string_view name) {
    const auto shape = UsePointerShape(CORNER_POINTER);
    const auto step = UsePointerStep(KEY_STEP);
    const auto hint = ScopedHelpHint(
        Format("/c%s/c\n/d4Move cursor to define %s.\n/d4[L] Choose %s\n[R] Reanchor first corner", title, what, name));
    const auto box = SpanBox(anchor);
    PointerWaitRelease();
    return box;
}
