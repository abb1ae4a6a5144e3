/*
 * Runs the drawing commands: each takes its input from the user in the window, and giving up there
 * leaves the buffer as it was. Lines, splines, circles, ellipses and fills all pass through one
 * routine, which saves the undo state, paints on a sheet over the bits, and then updates ink box,
 * modified flag and views from what the sheet recorded. The box is handed to a separate edit
 * operation instead. Line styles and fill pattern outlive a command, so the next one starts from
 * the last choice.
 */
#include "editor/drawing/tools.h"

#include "editor/drawing/curve_input.h"
#include "editor/drawing/edit_commands.h"
#include "editor/drawing/edit_ops.h"
#include "editor/drawing/polyline_input.h"
#include "editor/drawing/range_picker.h"
#include "editor/drawing/seed_fill.h"
#include "editor/drawing/undo.h"
#include "editor/shell/menu_bars.h"
#include "editor/windows/frame.h"
#include "editor/windows/mapping.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/render.h"
#include "editor/windows/tracking.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"
#include "framework/input/pointer.h"

namespace {

// What fitting a spline takes for each corner: its knot, two values, their two bends and one factor.
constexpr size_t SPLINE_BYTES_PER_CORNER = 6 * sizeof(double);

enum class FillKind { Pattern, Clipboard };

struct ToolSettings {
    EdgeMode lineStyle = EdgeMode::NoEdge, splineStyle = EdgeMode::NoEdge;
    std::optional<Bitmap> pattern;  // none for solid black
    // Only names the pattern's source for the tool text, and means nothing while there is no
    // pattern.
    FillKind patternKind = FillKind::Pattern;
} settings;

// The bits change first, and then the windows are brought up to date at one stroke.
void DrawInto(EditBuffer& buffer, const std::function<void(Sheet&)>& draw) {
    // Must come before the draw, since it copies the old ink and the modified flag. It also
    // replaces the earlier undo state, even if the draw then changes nothing.
    SaveUndo(buffer);
    Sheet sheet(buffer.raster->Bits(), buffer.range);
    draw(sheet);
    if (const auto inked = sheet.Inked())
        EditExtendInk(*inked, buffer);
    // The sheet records only pixels that flip, so painting over existing ink leaves the modified
    // flag alone and redraws nothing.
    if (const auto changed = sheet.Changed()) {
        buffer.modified = true;
        RedrawOtherViews(*changed, buffer);
    }
}

void DrawPixels(std::span<const Point> pixels, EditBuffer& buffer) {
    DrawInto(buffer, [pixels](Sheet& sheet) {
        for (const Point pixel : pixels)
            sheet.Paint(pixel, true);
    });
}

void DrawPath(std::span<const Point> corners, EdgeMode style, int thickness, EditBuffer& buffer) {
    DrawInto(buffer, [=](Sheet& sheet) { DrawSegments(corners, style, thickness, sheet); });
}

SampledSpline SampleWithProgress(const EnteredLine& line) {
    const auto busy = UsePointerShape(BUSY_POINTER);
    const auto progress = ProgressOpen("\n\n/cCalculating/c\n/c spline points.../c", "", "* segments to go");
    return SampleSpline(line.corners, line.options.spline, ProgressUpdate);
}

void DrawSpline(const EnteredLine& line, EditBuffer& buffer) {
    // Fitting grows its vectors without asking for memory, so the need is checked up front: 100
    // corners take 4800 bytes with 8-byte doubles.
    if (!MemoryGranted(line.corners.size() * SPLINE_BYTES_PER_CORNER)) {
        ShowMessage("Not enough memory left to draw spline");
        return;
    }
    const auto [samples, complete] = SampleWithProgress(line);
    // The question comes up only for an incomplete curve, and a no leaves the buffer and the undo
    // state untouched.
    if (complete ||
        AskYesNo("Not enough memory to complete construction of spline.  Do you wish to draw the incomplete spline?"))
        DrawPath(samples, line.options.style, ThicknessAlongSpline(line.thickness, line.corners, samples), buffer);
}

void ShowFillKindText(const EditWindow& window) {
    ShowToolText(!settings.pattern                           ? "Black"
                 : settings.patternKind == FillKind::Pattern ? "Pattern"
                                                             : "Clipboard",
                 window);
}

void TakePatternFromBitmap(EditWindow& window) {
    const auto range = PickRange(window, "SET FILL PATTERN");
    if (!range)
        return;
    // The old pattern is dropped before the copy is made, so the two need not fit in memory
    // together. A failed copy leaves none, which fills black.
    settings.pattern.reset();
    settings.pattern = EditCopyOut(*range, *window.buffer);
    settings.patternKind = FillKind::Pattern;
    if (!settings.pattern)
        ShowMessage("Not enough memory for fill to copy pattern.  Using solid black.");
}

void TakePatternFromClipboard() {
    const auto clipboard = Clipboard();
    // An empty clipboard leaves the present pattern in force.
    if (!clipboard) {
        ShowMessage("Nothing in clipboard to copy");
        return;
    }
    settings.pattern.reset();
    settings.pattern = AllocBitmap(clipboard->size);
    settings.patternKind = FillKind::Clipboard;
    if (settings.pattern)
        std::ranges::copy(clipboard->bits, settings.pattern->bits.begin());
    else
        ShowMessage("Not enough memory to store fill pattern.  Black used instead.");
}

void FillFrom(Point seed, EditWindow& window) {
    ShowToolText("Filling ...", window);
    DrawInto(*window.buffer, [seed](Sheet& sheet) { SeedFill(seed, settings.pattern, sheet, AbortRequested); });
}

}  // namespace

void ResetTools() { settings = {}; }

void LineTool(EditWindow& window, LineShape shape) {
    const bool spline = shape == LineShape::Spline;
    // A reference into the settings, so the style stored after the input becomes the next default;
    // lines and splines keep separate ones.
    EdgeMode& style = spline ? settings.splineStyle : settings.lineStyle;
    EnableSplineOptions(spline);
    const auto bar = ShowMenuBar(BarKind::Tool);
    const auto step = UsePointerStep(CellSize(window));
    const auto line = PolylineInput(spline ? "SPLINE" : "LINE", style, window);
    if (!line)
        return;
    style = line->options.style;
    // Fitting needs at least three corners, so a spline of two is drawn as a straight line.
    if (spline && line->corners.size() > 2)
        DrawSpline(*line, *window.buffer);
    else
        DrawPath(line->corners, style, line->thickness, *window.buffer);
}

void FillTool(EditWindow& window) {
    const auto hint = ScopedHelpHint(
        "/cFILL AREA/c\n/d4[L]/l5Fill chosen area\n[R]/l5Choose new fill pattern from bitmap\n\"c\"/l5Use "
        "clipboard for fill pattern\n\"b\"/l5Solid black fill\n/d4/l1Press ESC to stop filling");
    const auto step = UsePointerStep(CellSize(window));
    // Clears the tool text on every way out, also after a fill, which has put up its own.
    const ScopeGuard toolText([&] { ShowToolText("", window); });
    for (;;) {
        ShowFillKindText(window);
        const Tracked picked = PickPixel("", window, RightPick::Returned, "CcBb");
        // A fill or an abort ends the tool; a choice of pattern goes round again, so that the text
        // shows it.
        switch (picked.code) {
        case EV_ABORT: return;
        case EV_LEFT: return FillFrom(picked.pixel, window);
        case EV_RIGHT: TakePatternFromBitmap(window); break;
        case 'b':
        case 'B': settings.pattern.reset(); break;
        case 'c':
        case 'C': TakePatternFromClipboard(); break;
        }
    }
}

void CircleTool(EditWindow& window) {
    const auto step = UsePointerStep(CellSize(window));
    if (const auto circle = CircleInput(window))
        DrawPixels(*circle, *window.buffer);
}

void EllipseTool(EditWindow& window) {
    const auto step = UsePointerStep(CellSize(window));
    if (const auto ellipse = EllipseInput(window))
        DrawPixels(*ellipse, *window.buffer);
}

void BoxTool(EditWindow& window) {
    if (const auto range = PickRange(window, "BOX TOOL"))
        EditOutlineBox(*range, *window.buffer, Undo::Save);
}
