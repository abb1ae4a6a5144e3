/*
 * Lets the user place a picture in a character with a box that follows the pointer. PasteTool sets
 * up the hint, menu bar and pointer and gathers the state in a Paste; RunPaste then alternates
 * between PlaceBox, which reads events until the user decides, and applying or previewing the
 * result. A rejected preview or a failed paste leads back to PlaceBox with the box where it was.
 * The settings are edited in the Paste's own copy and go back to the caller only on success.
 */
#include "editor/drawing/paste.h"

#include "editor/characters/scratch_buffer.h"
#include "editor/drawing/range_picker.h"
#include "editor/shell/menu_bars.h"
#include "editor/windows/frame.h"
#include "editor/windows/mapping.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/render.h"
#include "editor/windows/tracking.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"

namespace {

constexpr int OPTIONS_MENU = 1, ROTATE_MENU = 2;

// clang-format off
constexpr PointerShape PASTE_POINTER = ShapeFromPicture({
    ".....#####.....",
    "....##+++##....",
    "....#+++++#....",
    "....#+++++#....",
    "....##+++##....",
    ".....#+++#.....",
    ".....#+++#.....",
    ".#####+++#####.",
    ".#+++++++++++#.",
    ".#+#########+#.",
    ".#+++++++++++#.",
    ".####+++++####.",
    "....##+++##....",
    ".....##+##.....",
    "......###......",
}, {7, 14});
// clang-format on

// The paste as it would be made now.
struct Paste {
    EditWindow& window;
    BitmapView source;
    PastePlacement placement;
    PasteSettings settings;
    Point pixel;  // where the pointer was when the box last followed it
    Rect box;
};

void ShowPasteModeText(CombineMode mode, const EditWindow& window) {
    constexpr std::string_view NAMES[] = {"Over", "Invert", "Mask", "Replace", "Erase"};
    // The enum's values serve as menu item numbers too and count from 1, so the first name belongs
    // to 1.
    ShowToolText(NAMES[static_cast<int>(mode) - 1], window);
}

void ShowOrientationText(PasteTransform transform, const EditWindow& window) {
    constexpr std::string_view NAMES[] = {"Normal", "CW rot", "CCW rot", "180 rot", "Vert flip", "Horz flip"};
    ShowToolText2(NAMES[static_cast<int>(transform) - 1], window);
}

// Shows the settings until the guard ends.
ScopeGuard ShowSettings(PasteSettings settings, const EditWindow& window) {
    ShowPasteModeText(settings.mode, window);
    ShowOrientationText(settings.transform, window);
    // The guard holds the window by reference, so the window must outlive it.
    return ScopeGuard([&window] {
        ShowToolText("", window);
        ShowToolText2("", window);
    });
}

// The items of both menus stand in the order of their enums.
void PasteOptionEvent(MenuChoice choice, Paste& paste) {
    if (choice.itemCommand <= 0)
        return;
    if (choice.barCommand == OPTIONS_MENU) {
        paste.settings.mode = static_cast<CombineMode>(choice.itemCommand);
        ShowPasteModeText(paste.settings.mode, paste.window);
    } else if (choice.barCommand == ROTATE_MENU) {
        const auto transform = static_cast<PasteTransform>(choice.itemCommand);
        // The box turns only when its proportions change: from Normal to a quarter turn a 20 by 10
        // box becomes 10 by 20, but between two quarter turns it stays.
        if (IsQuarterTurn(std::exchange(paste.settings.transform, transform)) != IsQuarterTurn(transform))
            paste.box = RotateBoxAboutCentre(paste.box);
        ShowOrientationText(transform, paste.window);
    }
}

void PutBoxAtPointer(Paste& paste) {
    const EditWindow& window = paste.window;
    const auto& from = paste.placement.movedFrom;
    if (!window.area.Contains(PointerPosition()))
        PointerCentreIn(window.area);
    if (from)
        MovePointerToPixel(from->Centre(), window);
    // Read back after the pointer has been placed, since later movement is measured from this
    // pixel and not from where the pointer was meant to go.
    paste.pixel = ScreenToPixel(PointerPosition(), window);
    ShowCursorCoordinates(paste.pixel, window);

    const Size size = paste.source.size;
    // A 5 by 3 picture at pixel (10, 10) starts at (8, 9), so the pointer holds its middle. The
    // box has the unturned size here, hence the turn below for settings that already ask for one.
    paste.box = from.value_or(RectAt(paste.pixel - Point{size.width / 2, size.height / 2}, size));
    if (IsQuarterTurn(paste.settings.transform))
        paste.box = RotateBoxAboutCentre(paste.box);
}

// Lets the box follow the pointer until the user wants it pasted (EV_LEFT) or shown (EV_RIGHT), or gives up.
CommandCode PlaceBox(Paste& paste) {
    EditWindow& window = paste.window;
    RangeOutline outline(paste.box, window);
    for (;;) {
        const Tracked tracked = TrackCursor(paste.pixel, window, &CurrentMenuBar());
        const bool inside = window.area.Contains(PointerPosition());
        PointerSetShape(inside ? PASTE_POINTER : ARROW_POINTER);
        PasteOptionEvent(tracked.choice, paste);
        // The box moves by the pointer's step and isn't centred anew: from (7, 12) to (10, 10) it
        // shifts by (3, -2). Outside the window the last pixel is kept, so on return the box
        // catches up with the whole distance.
        if (tracked.code != TRACK_OUTSIDE)
            paste.box = Shifted(paste.box, tracked.pixel - std::exchange(paste.pixel, tracked.pixel));
        outline.MoveTo(paste.box);

        switch (tracked.code) {
        case EV_LEFT:
            // Only a direct paste is tested here; for EV_RIGHT the test is left to PreviewPaste.
            if (EditRangeValid(paste.box, *window.buffer))
                return EV_LEFT;
            if (ShowMessageWithBeep("The range chosen is out of the bitmap.  Try again.") == EV_ABORT)
                return EV_ABORT;
            break;
        case EV_RIGHT:
        case EV_ABORT: return tracked.code;
        case 'n': DrawCoordinateField(paste.box.x0, paste.box.y0, window, 'M'); break;
        case 'x': DrawCoordinateField(paste.box.x1, paste.box.y1, window, 'X'); break;
        case TRACK_INSIDE:
        case TRACK_OUTSIDE: break;
        default: ErrorBeep();
        }
    }
}

// False, with the dots as they were, when there is no memory to turn the picture.
bool ApplyPaste(const Paste& paste, EditBuffer& buffer, Undo undo) {
    const auto& from = paste.placement.movedFrom;
    // The erasing takes over the caller's undo choice and leaves Keep for the paste, so that one
    // undo takes back the whole move. The source must hold its own dots, as the old range is
    // cleared before they are pasted.
    if (from)
        EditEraseBox(*from, buffer, std::exchange(undo, Undo::Keep));
    if (EditPaste(paste.box, paste.source, paste.settings.transform, paste.settings.mode, buffer, undo))
        return true;
    // The cleared range gets its picture back from the source.
    if (from)
        EditCombine(*from, CombineMode::Replace, paste.source, buffer, Undo::Keep);
    return false;
}

void RedrawPastedPart(const Paste& paste, const EditWindow& window) {
    // A move also has to redraw the range that it emptied. Without one, the box is joined with
    // itself.
    if (const auto onScreen = BoxToScreen(Union(paste.box, paste.placement.movedFrom.value_or(paste.box)), window))
        RedrawWindowBox(*onScreen, window);
}

// Pastes into a copy and draws that in the window, so that the character itself, its undo and its other windows never
// learn of a preview. False when there is no memory.
bool DrawPreview(const Paste& paste) {
    const EditBuffer& buffer = *paste.window.buffer;
    // The copy's dots lie in the scratch buffer, which has to be at least as large as the
    // character's data and must not be used for anything else until the preview is drawn.
    EditBuffer copy{.range = buffer.range, .ink = buffer.ink, .raster = AllocRaster()};
    if (!copy.raster)
        return false;
    *copy.raster =
        RasterInit(buffer.raster->bytesPerRow, buffer.raster->rows, ScratchBuffer().first(buffer.raster->data.size()));
    std::ranges::copy(buffer.raster->data, copy.raster->data.begin());
    if (!ApplyPaste(paste, copy, Undo::Keep))
        return false;

    // A copy of the window with its buffer exchanged draws at the same place on the screen. It
    // points at a local buffer and must not outlive this call.
    EditWindow view = paste.window;
    view.buffer = &copy;
    RedrawPastedPart(paste, view);
    return true;
}

// Whether the user accepts what is shown. Either way the window shows the character again afterwards.
bool PreviewPaste(const Paste& paste) {
    if (!EditRangeValid(paste.box, *paste.window.buffer)) {
        ShowMessageWithBeep("Cannot do preview because part or all of range is out of the bitmap.");
        return false;
    }
    if (!DrawPreview(paste)) {
        ShowMessageWithBeep("Not enough memory to use preview mode.");
        return false;
    }
    const auto hint = ScopedHelpHint(
        "PREVIEW\n/d4[L]/l5Accept change as shown/l0\n/d4/l3Press any other key to reject change and continue./l0");
    const bool accepted = AsButton(WaitKey()) == EV_LEFT;
    RedrawPastedPart(paste, paste.window);
    return accepted;
}

bool RunPaste(Paste& paste) {
    EditBuffer& buffer = *paste.window.buffer;
    for (;;) {
        const CommandCode code = PlaceBox(paste);
        if (code == EV_ABORT)
            return false;
        if (code == EV_LEFT ? ApplyPaste(paste, buffer, paste.placement.undo)
                            : PreviewPaste(paste) && ApplyPaste(paste, buffer, Undo::Save))
            return true;
    }
}

}  // namespace

Rect RotateBoxAboutCentre(Rect box) {
    // A 20 by 10 box centred on (50, 40) gets its corner at (45, 30) and the size 10 by 20.
    return RectAt(box.Centre() - Point{box.Height() / 2, box.Width() / 2}, {box.Height(), box.Width()});
}

bool PasteTool(EditWindow& window, BitmapView source, PasteSettings& settings, const PastePlacement& placement) {
    const Size room = window.buffer->BitmapSize();
    // Tests the picture unturned. A turned box that does not fit is caught when the user tries to
    // paste or preview it.
    if (source.size.width > room.width || source.size.height > room.height) {
        ShowMessage("Clipboard is too large to paste to bitmap");
        return false;
    }
    const auto hint = ScopedHelpHint(
        "/cPASTE TOOL/c\n/d4[L]/l5Paste clipboard to chosen area/l0\n[R]/l5Show results "
        "w//o copy/l0\n\"n\"/l5Minimum coordinate/l0\n\"x\"/l5Maximum coordinate");
    // The bar has to be up before placing starts, as PlaceBox passes the current one to the
    // tracking.
    const auto bar = ShowMenuBar(BarKind::Paste);
    const auto shape = UsePointerShape(PASTE_POINTER);
    const auto step = UsePointerStep(CellSize(window));
    const auto texts = ShowSettings(settings, window);

    Paste paste{.window = window, .source = source, .placement = placement, .settings = settings};
    PutBoxAtPointer(paste);
    if (!RunPaste(paste))
        return false;
    settings = paste.settings;
    return true;
}
