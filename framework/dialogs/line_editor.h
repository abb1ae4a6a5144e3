// The one-line editor behind every prompt.
#pragma once

#include <string>

#include "framework/input/events.h"
#include "platform/geometry.h"

// The ways out of a prompt besides a value and Esc.
struct Allowed {
    bool empty = false;  // Enter alone gives EV_DEFAULT
    bool left = false;   // the left button gives EV_LEFT
    bool right = false;  // the right button or Insert gives EV_RIGHT
};

template <class T>
struct Answer {
    CommandCode code = EV_NONE;  // with a value; else EV_ABORT, EV_DEFAULT, EV_LEFT or EV_RIGHT
    T value{};

    bool Entered() const { return code == EV_NONE; }
    bool Aborted() const { return code == EV_ABORT; }
    T ValueOr(T fallback) const { return Entered() ? value : fallback; }
};

using CharFilter = bool (*)(CommandCode key);

bool TextFilter(CommandCode key);
bool DigitFilter(CommandCode key);
bool SignedDigitFilter(CommandCode key);
bool DecimalFilter(CommandCode key);

struct Field {
    size_t maxLength;
    size_t windowWidth;  // characters on the screen, at least 5; a longer line scrolls
    CharFilter filter;
};

// Edits on an input line, from the given pixel on.
Answer<std::string> EditLine(Point origin, const Field& field, Allowed allowed);
