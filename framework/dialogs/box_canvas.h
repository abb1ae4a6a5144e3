// The few strokes of which boxes and menus are drawn.
#pragma once

#include <string_view>

#include "framework/raster/raster.h"
#include "platform/scope_guard.h"

// White on blue, where the screen has colours.
ScopeGuard UseDialogColours();

constexpr int TextWidth(size_t length) { return 8 * static_cast<int>(length); }

// On the screen, in its own ink; the text position stays where it is.
void DrawPlainText(Point corner, std::string_view text);
void DrawPixelFrame(Rect rect);
// Blanks a stretch of an input line and writes a text on it.
void DrawInputText(Rect stretch, Point corner, std::string_view text);

// Draws with a box's ink and paper, into a raster or, without one, on the screen.
class BoxCanvas {
public:
    explicit BoxCanvas(Raster* raster) : raster_(raster) {}

    void Clear(Rect rect) const;
    void Invert(Rect rect) const;
    void Outline(Rect rect) const;
    void Write(Point corner, std::string_view text) const;

private:
    Raster* raster_;
};
