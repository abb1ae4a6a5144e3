/*
 * Takes the user from a first endpoint through a chain of segments to a thickness, and returns the
 * result as one EnteredLine. PolylineInput picks the start and hands over to CompleteLine, which
 * collects the segments and then, unless the style is NoEdge, has the thickness picked. Menu
 * choices can change the style and the spline settings until the chain is finished, so the style
 * is acted on only after that. Giving up at any stage yields no line at all.
 */
#include "editor/drawing/polyline_input.h"

#include "editor/drawing/shape_preview.h"
#include "editor/font/working_font.h"
#include "editor/shell/desktop.h"
#include "editor/shell/menu_bars.h"
#include "editor/windows/frame.h"
#include "editor/windows/mapping.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/tracking.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/prompts.h"
#include "framework/input/pointer.h"

// clang-format off
const PointerShape RUBBER_BAND_POINTER = ShapeFromPicture({
    "................",
    ".###.......###..",
    ".#+##.....##+#..",
    ".##+##...##+##..",
    "..##+##.##+##...",
    "...##+#.#+##....",
    "....###.###.....",
    "................",
    "....###.###.....",
    "...##+#.#+##....",
    "..##+##.##+##...",
    ".##+##...##+##..",
    ".#+##.....##+#..",
    ".###.......###..",
}, {7, 7});
// clang-format on

namespace {

constexpr int GREATEST_TENSION = 100;

void ShowEdgeModeText(EdgeMode style, const EditWindow& window) {
    constexpr std::string_view names[] = {"No edge", "Edge", "Thick", "eRase"};
    ShowToolText(names[static_cast<int>(style) - static_cast<int>(EdgeMode::NoEdge)], window);
}

void AskSplineOption(int item, SplineSettings& spline) {
    if (item == TENSION_ITEM) {
        const auto tension = AskNumber(
            0, GREATEST_TENSION, "Enter the desired tension of the spline\n/d4/l1(default - regular cubic spline)",
            {.empty = true});
        // Giving up keeps the old value, while an empty answer sets 0.
        if (!tension.Aborted())
            spline.tension = tension.ValueOr(0);
    } else {
        const auto intervals =
            PromptNumber("Enter the number of intervals to interpolate over\n/d4/l1(default - regular cubic spline)",
                         NumberKind::Signed);
        if (!intervals.Aborted())
            spline.intervals = intervals.ValueOr(0);
    }
}

void ToolOptionEvent(MenuChoice choice, LineOptions& options, const EditWindow& window) {
    if (choice.itemCommand <= 0)
        return;
    // Item numbers below TENSION_ITEM are the EdgeMode values themselves, so the menu and the enum
    // have to agree.
    if (choice.itemCommand >= TENSION_ITEM)
        AskSplineOption(choice.itemCommand, options.spline);
    else
        options.style = static_cast<EdgeMode>(choice.itemCommand);
    ShowEdgeModeText(options.style, window);
}

// Applies a menu choice before returning, so callers need only look at the code and the pixel.
Tracked TrackWithOptions(Point pixel, LineOptions& options, EditWindow& window) {
    const Tracked tracked = TrackCursor(pixel, window, &CurrentMenuBar());
    ToolOptionEvent(tracked.choice, options, window);
    return tracked;
}

std::optional<Point> PickFirstEndpoint(LineOptions& options, EditWindow& window) {
    for (Point pixel = ScreenToPixel(PointerPosition(), window);;) {
        const Tracked tracked = TrackWithOptions(pixel, options, window);
        pixel = tracked.pixel;
        switch (tracked.code) {
        case EV_ABORT: return std::nullopt;
        case EV_LEFT: return pixel;
        case EV_RIGHT:
            // Set before the coordinates are shown, so that the display can already take the new
            // origin into account.
            window.origin = pixel;
            ShowCursorCoordinates(pixel, window);
            return pixel;
        }
    }
}

enum class Added { Yes, NoLength, NoMemory };

// Needs a chain with at least one corner. Refusing a segment without length keeps neighbouring
// corners different, and memory is asked for before the chain grows.
Added AddSegment(Point end, Polyline& corners) {
    if (end == corners.back())
        return Added::NoLength;
    if (!MemoryGranted((corners.size() + 1) * sizeof end))
        return Added::NoMemory;
    corners.push_back(end);
    return Added::Yes;
}

// Without a segment to delete, the chain starts again at the rubber line's end. Gives the new end.
Point DeleteSegment(Point end, Polyline& corners, const EditWindow& window) {
    if (corners.size() == 1)
        return corners.back() = end;
    // With corners A, B, C and the loose end at D, A and B remain and the pointer goes back to B.
    corners.pop_back();
    MovePointerToPixel(corners.back(), window);
    ShowCursorCoordinates(corners.back(), window);
    return corners.back();
}

// Adds to a chain that has its first corner, and leaves the preview showing it. False when the user gives up.
bool CollectSegments(EnteredLine& line, ShapePreview& preview, EditWindow& window) {
    Polyline& corners = line.corners;
    // The loose end is added to a copy, as it becomes a corner only on a click.
    const auto showUpTo = [&](Point end) {
        Polyline chain = corners;
        chain.push_back(end);
        preview.Show(PolylinePixels(chain));
    };
    for (Point end = corners.back();;) {
        const Tracked tracked = TrackWithOptions(end, line.options, window);
        // The exchange keeps the loose end current and also tells whether it moved, so a repeated
        // pixel costs no redraw.
        if (tracked.PointsAtPixel() && std::exchange(end, tracked.pixel) != tracked.pixel)
            showUpTo(end);
        switch (tracked.code) {
        case EV_ABORT: return false;
        case KEY_BACKSPACE:
            end = DeleteSegment(end, corners, window);
            showUpTo(end);
            break;
        case EV_RIGHT:
            // An added segment needs no redraw, since the preview already reaches to this end.
            if (const Added added = AddSegment(end, corners); added == Added::NoLength) {
                ErrorBeep();
            } else if (added == Added::NoMemory) {
                ShowMessage("Cannot create new segments");
                showUpTo(corners.back());
                return true;
            }
            break;
        case EV_LEFT:
            // The result does not matter here: a click on the last corner simply finishes with the
            // segments there are. Showing the chain up to its own last corner then drops a loose
            // end that was not added.
            AddSegment(end, corners);
            showUpTo(corners.back());
            return true;
        }
    }
}

// The user drags it out from the middle of the last segment. None on Esc.
std::optional<int> PickLineThickness(const EnteredLine& line, EditWindow& window) {
    // Needs two corners, which CompleteLine makes sure of.
    const Point from = line.corners[line.corners.size() - 2], to = line.corners.back();
    const bool vertically = IsFlat(from, to);
    const auto hint = ScopedHelpHint(Format("%s\n/d4[L]/l5Choose thickness of line by moving cursor %s",
                                            line.options.style == EdgeMode::Edge ? "/cEDGED LINE/c" : "/cTHICK LINE/c",
                                            vertically ? "vertically" : "horizontally"));
    const ScopeGuard statusText([] { ShowStatusText(WorkingFont().name); });
    MovePointerToPixel(RectBetween(from, to).Centre(), window);
    // At a reduced zoom the pointer cannot rest on every pixel, and yet no movement must be no thickness.
    const Point middle = ScreenToPixel(PointerPosition(), window);
    ShowCursorCoordinates(middle, window);

    ShapePreview preview(window);
    // Empty at first, so that the thickness 0 of the made-up first event counts as a change and
    // the middle is drawn before the user moves.
    std::optional<int> shown;
    for (Tracked tracked{TRACK_INSIDE, middle, {}}; tracked.code != EV_ABORT;
         tracked = TrackCursor(tracked.pixel, window)) {
        const int thickness = vertically ? tracked.pixel.y - middle.y : tracked.pixel.x - middle.x;
        if (tracked.code == EV_LEFT)
            return thickness;
        if (!tracked.PointsAtPixel() || std::exchange(shown, thickness) == thickness)
            continue;
        const Point end = middle + (vertically ? Point{0, thickness} : Point{thickness, 0});
        // LinePixels gives nothing for two equal ends, hence the single dot.
        preview.Show(thickness == 0 ? std::vector{middle} : LinePixels(middle, end));
        // A thickness of 3 shows as 4, -3 as -4, and no movement as 1.
        ShowStatusCounter("THICK = *", thickness < 0 ? thickness - 1 : thickness + 1);  // the line itself counts
    }
    return std::nullopt;
}

bool CompleteLine(EnteredLine& line, EditWindow& window) {
    if (!MemoryGranted(sizeof line)) {
        ShowMessage("Not enough memory to get segments");
        return false;
    }
    const auto shape = UsePointerShape(RUBBER_BAND_POINTER);
    // Lives in this function so that it outlasts CollectSegments and is still there while the
    // thickness is picked.
    ShapePreview preview(window);
    // A chain with a single corner, from finishing without any movement, counts as giving up.
    if (!CollectSegments(line, preview, window) || line.corners.size() < 2)
        return false;
    // The style is final from here on, because PickLineThickness tracks the pointer without the
    // menu bar.
    const auto thickness = line.options.style == EdgeMode::NoEdge ? 0 : PickLineThickness(line, window);
    // No value means that the user pressed Esc; for NoEdge the 0 counts as an answer.
    line.thickness = thickness.value_or(0);
    return thickness.has_value();
}

}  // namespace

std::optional<EnteredLine> PolylineInput(std::string_view name, EdgeMode style, EditWindow& window) {
    const auto hint = ScopedHelpHint(Format(
        "/c%s Step 1/c\n/d4[L]/l5Choose 1st endpoint/l0\n[R]/l5Choose 1st endpoint AND use pixel in distance mode/l0",
        name));
    const auto shape = UsePointerShape(PICK_POINTER);
    ShowEdgeModeText(style, window);
    const ScopeGuard toolText([&] { ShowToolText("", window); });

    LineOptions options{style, {}};
    const auto start = PickFirstEndpoint(options, window);
    if (!start)
        return std::nullopt;
    SetHelpHint(
        Format("/c%s Step 2/c\n/d4[L]/l6Draw all chosen line segments/l0\n[R]/l6End current segment and start "
               "another/l0\n[BS]/l6Delete last line segment/l0",
               name));
    EnteredLine line{{*start}, options};
    return CompleteLine(line, window) ? std::optional(line) : std::nullopt;
}
