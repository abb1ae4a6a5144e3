/*
 * Finds out which adapter is present, switches it into graphics and describes its video memory as
 * rasters for the renderers to draw through. One file-wide record holds the renderer, the size,
 * the rasters and the text mode to go back to, and its raster list doubles as the sign that the
 * screen is open. Opening runs in a fixed order: close, detect, confirm, set the mode, then reset
 * colours, brackets and cursor, and clear the screen. The resets come late because they and the
 * first fill depend on the renderer and size that setting the mode has stored.
 */
#include "framework/screen/display.h"

#include <vector>

#include "framework/screen/brackets.h"
#include "framework/screen/text_cursor.h"
#include "framework/system/parsing.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/video.h"

namespace {

constexpr int VGA_WITH_COLOUR_DISPLAY = 8;
constexpr int FIRST_JUNIOR_MODE = 8, LAST_JUNIOR_MODE = 10;
constexpr Interleave CGA_BANKS{1, BANK_STRIDE}, HERCULES_BANKS{2, BANK_STRIDE};

// Colour 0 is dark red, 1 yellow, 2 blue, 3, 5, 11 and 15 white, 4, 6 and 12 black, 7 cyan.
constexpr std::array<uint8_t, 16> DEFAULT_PALETTE = {0x04, 0x36, 0x01, 0x3F, 0x00, 0x3F, 0x00, 0x03,
                                                     0x1B, 0x25, 0x06, 0x3F, 0x00, 0x36, 0x02, 0x3F};

struct Display {
    // The default matters while the screen is closed: a planar renderer loops over an empty plane
    // list and draws nothing, where Software would ask for the front of that list.
    RendererKind renderer = RendererKind::PlanarColour;
    Size size;
    // Plane n stands at index n and holds bit n of each colour. Empty means closed.
    std::vector<Raster> planes;
    int savedMode = 0;
} display;

// The order decides: a monochrome display wins before the memory is looked at, and an EGA that
// reports memory 0 is treated as a CGA.
DisplayKind KindOfEga(EgaInformation ega) {
    if (ega.mono)
        return DisplayKind::EgaMono;
    if (ega.memory == 0)
        return DisplayKind::Cga;
    const bool enhancedDisplay = ega.switches == 9 || ega.switches == 3;
    return enhancedDisplay ? DisplayKind::EgaEnhanced : DisplayKind::EgaLow;
}

void ConfirmChoice(DisplayKind choice, DisplayKind detected) {
    // Detection never yields HerculesPage1, so a detected Hercules counts as a match for it.
    if (choice == detected || (choice == DisplayKind::HerculesPage1 && detected == DisplayKind::Hercules))
        return;
    Print("\nWARNING:  Screen hardware option not detected in system\n");
    if (AskChoiceKey("Do you wish to continue?", "yn") == 'n')
        ExitProgram(1);
}

void OpenPlanar(int mode, RendererKind renderer) {
    SetVideoMode(mode);
    // A BIOS mode set loads its own palette, so the registers can only be written after it.
    if (renderer == RendererKind::PlanarColour)
        SetPaletteRegisters(DEFAULT_PALETTE);
    display.renderer = renderer;
    display.size = *GraphicsSize();
    for (int plane = 0; plane < PLANE_COUNT; ++plane)
        display.planes.push_back(RasterInit(PLANE_BYTES_PER_ROW, display.size.height, VideoPlane(plane)));
}

void OpenInterleaved(ByteSpan memory, Interleave banks) {
    display.renderer = RendererKind::Software;
    display.size = *GraphicsSize();
    // One bit makes a pixel, so a row 640 pixels wide takes 80 bytes.
    display.planes.push_back(RasterInit(display.size.width / 8, display.size.height, memory, banks));
}

void OpenCga() {
    SetVideoMode(MODE_CGA);
    OpenInterleaved(InterleavedMemory(), CGA_BANKS);
}

bool OpenDisplayMode(DisplayKind kind) {
    // Read before any case below changes the mode, since CloseDisplay returns to it.
    display.savedMode = GetVideoMode();
    switch (kind) {
    case DisplayKind::EgaLow: OpenPlanar(MODE_EGA_200, RendererKind::PlanarColour); break;
    case DisplayKind::EgaMono: OpenPlanar(MODE_EGA_MONO, RendererKind::PlanarMono); break;
    case DisplayKind::EgaEnhanced: OpenPlanar(MODE_EGA_350, RendererKind::PlanarColour); break;
    case DisplayKind::EgaColourAsMono: OpenPlanar(MODE_EGA_350, RendererKind::PlanarMono); break;
    case DisplayKind::Vga: OpenPlanar(MODE_VGA, RendererKind::PlanarColour); break;
    // The argument is evaluated first, so the card is already in graphics when OpenInterleaved
    // asks for the size.
    case DisplayKind::Hercules: OpenInterleaved(HerculesGraphicsOn(0), HERCULES_BANKS); break;
    case DisplayKind::HerculesPage1: OpenInterleaved(HerculesGraphicsOn(1), HERCULES_BANKS); break;
    case DisplayKind::Cga: OpenCga(); break;
    default: return false;
    }
    return true;
}

}  // namespace

DisplayKind DetectDisplay() {
    const int mode = GetVideoMode();
    if (mode == MODE_MONO_TEXT) {
        if (HerculesPresent())
            return DisplayKind::Hercules;
        Print("Detected a monochrome display adapter.  This adapter is not supported by GLYD.\n");
        return DisplayKind::MonoText;
    }
    if (mode >= FIRST_JUNIOR_MODE && mode <= LAST_JUNIOR_MODE) {
        Print("Detected a PCjr. mode.  GLYD does not support these mode.\n");
        return DisplayKind::PcJunior;
    }
    // A VGA also answers the EGA information call, so it has to be recognised before that call is
    // tried.
    if (DisplayCombination() == VGA_WITH_COLOUR_DISPLAY)
        return DisplayKind::Vga;
    if (IbmVideoBios())
        return KindOfEga(EgaInfo());
    if (mode <= MODE_CGA)
        return DisplayKind::Cga;
    Print("Detected an unknown mode: %d\n", mode);
    return DisplayKind::Unknown;
}

bool OpenDisplay(DisplayKind choice) {
    // Leaves any graphics mode of our own first; otherwise detection and savedMode would both see
    // that mode instead of the one the program started from.
    CloseDisplay();
    const DisplayKind detected = DetectDisplay();
    const DisplayKind kind = choice == DisplayKind::Unknown ? detected : choice;
    ConfirmChoice(kind, detected);
    if (!OpenDisplayMode(kind))
        return false;
    ResetDisplayColours();
    ResetDrawBrackets();
    ResetTextCursor();
    SetTextPosition({});
    FillRect(ScreenRect(), FILL_BACKGROUND);
    return true;
}

void CloseDisplay() {
    StopMouse();
    if (!GetGraphicsModeFlag())
        return;
    if (display.savedMode == MODE_MONO_TEXT)
        HerculesTextMode(MODE_MONO_TEXT);
    SetVideoMode(display.savedMode);
    // Emptying the planes lowers the graphics flag, so a second call stops after StopMouse, and
    // the zero size goes with it.
    display = {};
}

bool GetGraphicsModeFlag() { return !display.planes.empty(); }

RendererKind GetRendererKind() { return display.renderer; }

int ScreenWidth() { return display.size.width; }

int ScreenHeight() { return display.size.height; }

Rect ScreenRect() { return RectAt({}, display.size); }

// Follows the renderer and not the list, so it gives PLANE_COUNT while the screen is closed.
int PlaneCount() { return display.renderer == RendererKind::Software ? 1 : PLANE_COUNT; }

std::span<Raster> ScreenPlanes() { return display.planes; }
