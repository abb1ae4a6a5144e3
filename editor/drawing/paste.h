// Placing a picture in a character: the box that follows the pointer, its options and its preview.
#pragma once

#include <optional>

#include "editor/drawing/edit_ops.h"
#include "editor/windows/edit_window.h"

struct PasteSettings {
    CombineMode mode = CombineMode::Overlay;
    PasteTransform transform = PasteTransform::Normal;
};

struct PastePlacement {
    // For a move: where the picture comes from. The box starts there, and the range is cleared.
    std::optional<Rect> movedFrom;
    // Keep makes the paste one step with the change before it, unless it is accepted from the preview.
    Undo undo = Undo::Save;
};

// True when the picture was pasted, and only then do the character and the settings change.
bool PasteTool(EditWindow& window, BitmapView source, PasteSettings& settings, const PastePlacement& placement = {});

// Exchanges width and height.
Rect RotateBoxAboutCentre(Rect box);
