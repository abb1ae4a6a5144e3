// What every drawing in a window goes through.
#pragma once

#include "editor/windows/edit_window.h"
#include "framework/screen/brackets.h"

// A drawing bracket in the windows' colours. The colours do not nest, so neither do these.
class [[nodiscard]] WindowPaint {
public:
    explicit WindowPaint(Rect area) : bracket_(area), colours_(UseBoxColours(INK_COLOUR, PAPER_COLOUR)) {}

private:
    static constexpr int INK_COLOUR = 6, PAPER_COLOUR = 5;

    DrawBracket bracket_;
    ScopeGuard colours_;
};

// Paints a visible piece of the bitmap area, under a WindowPaint. What a screen pixel gets does not depend on the piece
// that it comes in, so any part can be repainted alone.
void RenderWindowBox(Rect piece, const EditWindow& window);
