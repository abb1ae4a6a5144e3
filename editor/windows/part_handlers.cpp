// The top bar, the bottom corners, and the desktop around the windows.

#include "editor/windows/part_handlers.h"

#include "editor/shell/command_reader.h"
#include "editor/shell/life_cycle.h"
#include "editor/windows/frame_parts.h"
#include "editor/windows/mapping.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/tracking.h"
#include "editor/windows/window_commands.h"
#include "fontfiles/printing/profile.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/markup.h"
#include "framework/input/pointer.h"

namespace {

std::string PortName(PrinterPort port) {
    if (port == PrinterPort::Standard)
        return "Standard DOS";
    if (port == PrinterPort::CaptureFile)
        return "pfont.cap";
    return Format("%s%d", port >= PrinterPort::Lpt1 ? "LPT" : "COM", (static_cast<int>(port) & 3) + 1);
}

std::string Banner() {
    const PrinterProfile& profile = CurrentPrinterProfile();
    return Format(
        "/cGLYD font editor/c\n/d2/cVersion 1.16/c\n/d2/cPrinter is %s/c\n/d2/cOutput port is %s/c%s\n/d2/cPress F1 "
        "for help/c",
        EscapeMarkup(profile.printerName), PortName(profile.port), profile.found ? "\n/d2" : "\n/d2/c(No profile)/c");
}

}  // namespace

void TopBarHandler(EditWindow& window) {
    const WindowPart part(window, {window.outer.x0, window.outer.x1, window.outer.y0, window.area.y0 - 1});
    PointerWaitRelease();
    PointerSetStep({CellSize(window).width, 2});
    PointerSetShape(ARROW_POINTER);
    SetHelpHint(
        "/cTOP WINDOW BAR/c\n/d4[L]/l6Expose and make current window/l0\n[R]/l6Hide window/l0\n[ESC] Close window");
    while (part.Continues(EV_NONE)) {
        const CommandCode code = AsButton(GetCommand().code);
        if (!part.Continues(code))
            return;
        if (code == EV_LEFT)
            WindowToFront(window);
        else if (code == EV_RIGHT)
            WindowToBack(window);
        else if (code != EV_ABORT)
            Refuse(code);
        else if (ConfirmCloseWindow(window) && CloseWindow(window))
            return;
    }
}

void CornerHandler(EditWindow& window, Corner corner) {
    const Rect outer = window.outer, area = window.area;
    const WindowPart part(window, corner == Corner::BottomLeft ? Rect{outer.x0, area.x0 - 1, area.y1 + 1, outer.y1}
                                                               : Rect{area.x1 + 1, outer.x1, area.y1 + 1, outer.y1});
    PointerWaitRelease();
    const auto shape = UsePointerShape(WINDOW_CORNER_POINTER);
    const auto step = UsePointerStep({1, 1});
    SetHelpHint("/cWINDOW CORNER/c\n/d4[L] Resize window\n[R] Move window");
    while (part.Continues(EV_NONE)) {
        const CommandCode code = AsButton(ReadPartEvent().code);
        if (!part.Continues(code))
            return;
        if (code == EV_LEFT)
            WindowResize(window, corner);
        else if (code == EV_RIGHT)
            WindowMove(window);
        else
            Refuse(code);
    }
}

void OutsideHandler() {
    PointerSetShape(ARROW_POINTER);
    PointerSetStep({5, 3});
    SetHelpHint(Banner());
    while (!QuitRequested() && !WindowAt(PointerPosition()))
        Refuse(GetCommand().code);
}
