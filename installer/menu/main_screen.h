// The installer's one screen: its colours, the title, the parameters, the typefaces and the prompt.
#pragma once

#include "installer/menu/list_menu.h"
#include "installer/menu/parameters.h"

struct ScreenAttributes {
    Attribute titleAttr, frameAttr, promptAttr, selectedFieldAttr, stripAttr, helpAttr, menuAttr, menuHighlightAttr,
        labelAttr, valueAttr;
};

// Those for the screen in use, in colour or monochrome.
const ScreenAttributes& Attributes();

enum class Prompt {
    Format,
    Resolution,
    SymbolSet,
    NoSymbolSets,
    PointSizes,
    ScreenResolution,
    ResolutionTooLow,
    CreateFonts,
    Exit,
    ObliqueAngle,
    NoSizes,
    ScreenFonts,
    SizeOutOfRange,
    KernFiles,
    DiskSpace,
    AnyKey,
    NoOutlines,
    NoInstaller,
};

void ShowPrompt(Prompt prompt);
// Shows the prompt with the cursor behind its text, until the guard ends.
ScopeGuard ShowQuestion(Prompt prompt);

// Blanks the screen first.
void DrawTitle();

enum class StatusField { None, Format, Resolution, SymbolSet, ScreenFonts, ObliqueAngle, KernFiles };

void DrawParameterStatus(const InstallParameters& parameters, StatusField highlighted);

// The typefaces, and beside them their sizes or their descriptions.
struct TypefacePane {
    ListWindow list;
    int current = 0;
    bool showsDescriptions = true;
};

TypefacePane PaneOf(const std::vector<Typeface>& typefaces);
// With the frame around them, which carries the name of the data directory.
void DrawTypefaceList(const TypefacePane& pane, const InstallParameters& parameters);
void HighlightTypeface(const TypefacePane& pane, Attribute attribute);
