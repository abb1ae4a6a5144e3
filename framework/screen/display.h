// Finding the display adapter, and opening and closing its graphics screen.
#pragma once

#include "framework/raster/raster.h"

enum class DisplayKind {
    EgaLow = 100,  // 640 x 200
    EgaMono = 101,
    EgaEnhanced = 102,
    EgaColourAsMono = 105,
    Hercules = 110,
    HerculesPage1 = 111,
    Cga = 120,
    PcJunior = 130,
    MonoText = 131,
    Vga = 140,
    Unknown = 200,  // as a choice: detect
};

enum class RendererKind { Software, PlanarColour, PlanarMono };

// Says on the console why an adapter will not do.
DisplayKind DetectDisplay();

// False for an adapter that is refused. A choice that is not the detected kind is put to the user, whose no ends the
// program. Colours, text position, text cursor and drawing brackets start afresh.
bool OpenDisplay(DisplayKind choice);
// Harmless when the screen is not open, and so is all drawing afterwards.
void CloseDisplay();

// Whether the graphics screen is up.
bool GetGraphicsModeFlag();
RendererKind GetRendererKind();
int ScreenWidth();
int ScreenHeight();
Rect ScreenRect();
int PlaneCount();

// The video memory, for the renderers: four planes or one interleaved raster, and none while the screen is closed.
std::span<Raster> ScreenPlanes();
