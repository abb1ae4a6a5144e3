// Everything that the framework asks of the program built on it. The editor defines these.
#pragma once

#include <string_view>

#include "framework/system/records.h"
#include "platform/geometry.h"

struct MenuBar;

// One visible rectangle of the screen; a new one is empty.
struct ClipPiece {
    static constexpr RecordMagic TAG = RecordMagic::ClipPiece;
    RecordMagic magic = TAG;
    Rect rect{1, 0, 1, 0};
};

void SetClipPiece(ClipPiece& piece, Rect rect);

// Repaints all that lies in a rectangle which a box has uncovered.
void RedrawScreenRect(Rect area);

// What Ctrl-C does. It ends the program, or returns and the interrupted work goes on.
void BreakQuit();

// Make the next corner of the same box the moving one, as seen with y downwards. False for a flat box, which is left.
bool NextCornerClockwise(Point& anchor, Point& moving);
bool NextCornerCounterclockwise(Point& anchor, Point& moving);

// Whether a name leads to one of the program's own work files, which no file that the user names may replace.
bool IsWorkFile(std::string_view name);
// Whether a name leads to the picture being edited, which only the questions that put it back whole may name.
bool IsEditedPicture(std::string_view name);

// Whether the first slot of the window table is occupied.
bool WindowExists();
// Has the layout saved at exit.
void MarkLayoutChanged();
// Null before it is built.
MenuBar* MainMenuBar();
