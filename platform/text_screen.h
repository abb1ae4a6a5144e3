// The PC's text screen: 80 x 25 cells of code page 437, each with its attribute, and the cursor. A Point is a column
// and a row. The mouse pointer is the host's own.
#pragma once

#include <array>
#include <cstdint>

#include "platform/geometry.h"
#include "platform/scope_guard.h"

constexpr Rect TEXT_SCREEN{0, 79, 0, 24};
// The mouse driver counts this many pixels to a cell, both ways.
constexpr int PIXELS_PER_CELL = 8;

// The low four bits are the colour of the character, the next three that of its background.
using Attribute = uint8_t;
constexpr Attribute PLAIN_ATTRIBUTE = 0x07;

struct Cell {
    char character = ' ';
    Attribute attribute = PLAIN_ATTRIBUTE;

    bool operator==(const Cell&) const = default;
};

enum class CursorShape { Hidden, Block };

struct TextScreen {
    std::array<std::array<Cell, TEXT_SCREEN.Width()>, TEXT_SCREEN.Height()> rows;
    Point cursor;
    CursorShape cursorShape = CursorShape::Hidden;

    bool operator==(const TextScreen&) const = default;
};

// Puts up a blank screen until the guard ends. What is printed meanwhile appears after that.
ScopeGuard OpenTextScreen();
bool TextScreenUp();
bool TextScreenInColour();
TextScreen& CurrentTextScreen();
