#include "editor/windows/window_commands.h"

#include <algorithm>

#include "editor/characters/char_commands.h"
#include "editor/drawing/range_picker.h"
#include "editor/font/measures.h"
#include "editor/font/working_font.h"
#include "editor/shell/desktop.h"
#include "editor/windows/clipping.h"
#include "editor/windows/mapping.h"
#include "editor/windows/view.h"
#include "editor/windows/window_manager.h"
#include "fontfiles/formats/bands.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/console_output.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/prompts.h"
#include "framework/dialogs/rubber_box.h"
#include "framework/hooks.h"
#include "framework/input/pointer.h"
#include "framework/screen/display.h"

namespace {

constexpr int LARGEST_BRUSH = 25;
constexpr int LARGEST_HORIZONTAL_SHIFT = 9000;
// The top row of the highest band whose number a character entry can give as its lowest.
constexpr int HIGHEST_INK_BOTTOM = BandLayout{}.TopRow(UINT8_MAX - BAND_BIAS);

std::optional<Rect> PlaceNewWindow() {
    const auto shape = UsePointerShape(ARROW_POINTER);
    Rect box{7, ScreenWidth() / 2 + 6, 18, ScreenHeight() / 2 + 18};
    const CommandCode answer = MoveBox(box, WindowArea(), RightButton::Allowed);
    if (answer != EV_RIGHT)
        return answer == EV_LEFT ? std::optional(box) : std::nullopt;
    PointerMoveTo({box.x1, box.y1});
    const auto range = UsePointerRange(WindowArea());
    return DefineBox({box.x0, box.y0}, "CREATE WINDOW size", "new window");
}

// A range can be spanned only where all of the bitmap area shows.
bool CheckUnobscured(const EditWindow& window) {
    const bool unobscured = IsUnobscured(window.area, window.obscuring);
    if (!unobscured)
        ErrorBeep();
    return unobscured;
}

struct Interval {
    int min, max;
};

// None when the user gives up, or shrinks from losing ink.
std::optional<int> AskShift(const char* direction, Interval allowed, Interval keepingInk, bool hasInk) {
    const Interval safe{std::max(keepingInk.min, allowed.min), std::min(keepingInk.max, allowed.max)};
    std::string prompt = Format("Enter amount to shift %s.", direction);
    if (hasInk)
        prompt +=
            Format(" Any value not between %d to %d will result in loss of work.\n/d4(default 0)", safe.min, safe.max);
    const auto answer = AskNumber(allowed.min, allowed.max, prompt, {.empty = true});
    if (answer.Aborted())
        return std::nullopt;
    const int shift = answer.ValueOr(0);
    if (hasInk && (shift < keepingInk.min || shift > keepingInk.max) &&
        ChooseButton("Shifting that amount will result in loss of some work.  Is this OK?", {"Cancel", 'c'},
                     {"Ok", 'o'}, true) != Choice::Second)
        return std::nullopt;
    return shift;
}

void PrintExtremes(Rect box) {
    ConsolePrint("MIN  %5d x %-5d  MAX\n", box.x0, box.x1);
    ConsolePrint("     %5d y %-5d\n", box.y0, box.y1);
}

void PrintCharacterInfo(const EditBuffer& buffer) {
    const Rect ink = buffer.HasInk() ? buffer.ink : Rect{};
    const Size size = EditInkSize(buffer);
    const int advance = buffer.leftBearing + size.width + buffer.rightBearing;
    const BandExtents bands = CharTableBandExtents(WorkingFont().Table());
    ConsolePrint("HP MEASUREMENTS/rLJ+ max\n/d4");
    ConsolePrint("Top offset/r%4d   127\n", ink.y1);
    ConsolePrint("Ink height/r%4d   128\n", size.height);
    ConsolePrint("Ink width/r%4d   128\n", size.width);
    ConsolePrint("Left offset/r%4d   127\n", buffer.leftBearing);
    ConsolePrint("Delta X/r%4d   255\n", advance);
    ConsolePrint("Font cell height/r%4d   255\n/s", 8 * (bands.highest - bands.lowest + 1));

    ConsolePrint("/cCHARACTER INFORMATION/c\n/d4");
    ConsolePrint("Top/r%8d\n", ink.y1);
    ConsolePrint("Bottom/r%8d\n", ink.y0);
    ConsolePrint("Ink height/r%8d\n", size.height);
    ConsolePrint("Left margin/r%8d\n", buffer.leftBearing);
    ConsolePrint("Right margin/r%8d\n", buffer.rightBearing);
    ConsolePrint("Box width/r%8d\n", advance);
    ConsolePrint("Ink width/r%8d\n", size.width);
}

void PrintWindowInfo(const EditWindow& window) {
    ConsolePrint("/s/d4/cWINDOW INFORMATION/c\n/d4");
    ConsolePrint("Pixel size  %4d by %-4d\n", window.zoom.x, window.zoom.y);
    ConsolePrint("Brush size  %4d by %-4d\n", window.brush.width, window.brush.height);
    ConsolePrint("/d4    Window viewport\n/d2");
    PrintExtremes(window.shown);
}

void PrintBitmapInfo(const EditBuffer& buffer) {
    ConsolePrint("/s/cBITMAP INFORMATION/c\n");
    if (buffer.HasInk()) {
        ConsolePrint("       Ink range\n/d2");
        PrintExtremes(buffer.ink);
    } else {
        ConsolePrint("No ink currently in bitmap\n");
    }
    ConsolePrint("   Coordinate range/d2\n");
    PrintExtremes(buffer.range);
    ConsolePrint("SIZE is %d wide by %d high\n", buffer.range.Width(), buffer.range.Height());
}

}  // namespace

bool CreateWindowCommand() {
    if (!WindowSlotFree())
        return false;
    const auto hint = ScopedHelpHint(
        "/cCREATE WINDOW/c\n/d4Move box to where window is to be created.\n/d4[L] Create window\n[R]/l4Also define "
        "size of new window");
    while (const auto box = PlaceNewWindow())
        if (WindowRectCheck(*box))
            return CreateWindow(*box, std::nullopt, FirstView::Fitted) != nullptr;
    return false;
}

bool ConfirmCloseWindow(const EditWindow& window) {
    if (window.buffer->views.size() > 1)
        return AskYesNo(Format("Are you sure you wish to close window number %d?", window.number + 1));
    return AskYesNo(Format("Character %d will be saved when this window is closed.  Do you wish to close window %d?",
                           window.buffer->code, window.number + 1));
}

bool PixelsizeCommand(EditWindow& window) {
    const auto prompt = [](const char* side) { return Format("Enter a new value for pixel %s", side); };
    const auto answer =
        AskNumberPair({prompt("width"), "Pixel width", SMALLEST_ZOOM.x, LARGEST_ZOOM.x, window.zoom.x},
                      {prompt("height"), "Pixel height", SMALLEST_ZOOM.y, LARGEST_ZOOM.y, window.zoom.y});
    const Zoom zoom = answer ? Zoom{answer->first, answer->second} : window.zoom;
    if (zoom == window.zoom)
        return false;
    SetWindowZoom(MiddlePixel(window.shown), zoom, window, Redraw::Yes);
    MarkLayoutChanged();
    return true;
}

bool BrushsizeCommand(EditWindow& window) {
    const auto prompt = [](const char* side) { return Format("Enter new value for brush %s", side); };
    const auto answer = AskNumberPair({prompt("width"), "Brush width", 1, LARGEST_BRUSH, window.brush.width},
                                      {prompt("height"), "Brush height", 1, LARGEST_BRUSH, window.brush.height});
    if (!answer)
        return false;
    window.brush = {answer->first, answer->second};
    window.brushOn = true;
    return true;
}

void ViewOtherWindows(EditWindow& window) {
    if (!CheckUnobscured(window) || window.buffer->views.size() < 2)
        return;
    if (const auto range = PickRange(window, "VIEW OTHER WINDOWS"))
        for (EditWindow* other : window.buffer->views)
            if (other != &window)
                SetWindowRange(*range, *other, Redraw::Yes);
}

void ViewThisWindow(EditWindow& window) {
    if (!CheckUnobscured(window))
        return;
    if (const auto range = PickRange(window, "VIEW THIS WINDOW"))
        SetWindowRange(*range, window, Redraw::Yes);
}

void ScrollWindowPrompt(EditWindow& window, Position position) {
    const bool relative = position == Position::Relative;
    const Point from = relative ? Point{} : Point{window.shown.x0, window.shown.y0};
    const auto text = relative ? "Enter number of bits to scroll window.  First enter horizontal (x) then vertical (y)."
                               : "Enter bit number to place in left corner of window.";
    if (const auto entered = PromptNumberPair(text, NumberKind::Signed, from))
        PanWindow(window, *entered - from);
}

void MoveCursorPrompt(Point from, const EditWindow& window, Position position) {
    const bool relative = position == Position::Relative;
    const Point base = relative ? from : window.origin;
    const auto text =
        relative ? "/cMOVE NUMBER OF PIXELS/c\n/d4Enter the amount of pixels to move the cursor.\n/d2First horizontal, "
                   "then vertical"
                 : "/cMOVE TO A NEW PIXEL/c\n/d4Enter the pixel in window to move to.\n/d2First x value, then y value";
    const auto entered = PromptNumberPair(text, NumberKind::Signed, from - base);
    if (!entered || base + *entered == from)
        return;
    if (window.shown.Contains(base + *entered))
        MovePointerToPixel(base + *entered, window);
    else
        ErrorBeep();
}

void ShiftExtraSpace(EditWindow& window) {
    EditBuffer& buffer = *window.buffer;
    const ShiftLimits limits = VerticalShiftRange(buffer);
    Point shift;
    {
        const auto dialog = BeginDialog();
        const auto up =
            AskShift("vertically", {-limits.up, -limits.down}, {limits.downInk, limits.upInk}, buffer.HasInk());
        if (!up)
            return;
        const auto right =
            AskShift("horizontally", {-LARGEST_HORIZONTAL_SHIFT, LARGEST_HORIZONTAL_SHIFT},
                     {buffer.range.x0 - buffer.ink.x0, buffer.range.x1 - buffer.ink.x1}, buffer.HasInk());
        if (!right)
            return;
        shift = {*right, *up};
    }
    ShiftCoordinateRange(shift, buffer);
}

// The ink moves with the coordinate range, so only the range's own limits apply: the blank rows around the ink give no
// more room, for they move along. Nor may the ink's bottom rise above the highest band that a font's character can
// start in, or the character could not be saved.
void VerticalShiftCommand(EditWindow& window) {
    const EditBuffer& buffer = *window.buffer;
    const ShiftLimits limits = VerticalShiftRange(*window.buffer);
    const int up = buffer.HasInk() ? std::clamp(HIGHEST_INK_BOTTOM - buffer.ink.y0, 0, limits.up) : limits.up;
    const auto answer =
        AskNumber(limits.down, up,
                  "Enter amount to shift character from baseline (positve numbers shift up, negative shift down)",
                  {.empty = true});
    if (answer.Entered())
        ShiftBaseline(answer.value, *window.buffer);
}

void InfoCommand(EditWindow& window) {
    EditRecomputeInk(*window.buffer);
    const auto capture = BeginCapture();
    PrintCharacterInfo(*window.buffer);
    PrintWindowInfo(window);
    PrintBitmapInfo(*window.buffer);
    ShowCapture();
}
