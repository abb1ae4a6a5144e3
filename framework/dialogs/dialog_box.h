// Framed boxes with a text area, an input line or two buttons, and a message line. Texts are markup.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "framework/raster/raster.h"
#include "framework/system/records.h"
#include "platform/geometry.h"
#include "platform/memory.h"
#include "platform/scope_guard.h"

struct DialogBox {
    static constexpr RecordMagic TAG = RecordMagic::DialogBox;
    RecordMagic magic = TAG;
    Rect rect;  // on the screen; the areas are relative to its top left corner
    Rect textArea, inputLine, messageLine;
    std::array<Rect, 2> buttons;
    Owned<Raster> raster;  // what is drawn while the box is hidden; a direct box has neither this nor a save buffer
    Block saveBuffer;
    int showCount = 0;
};

enum class BoxKind {
    Buffered,
    Direct,  // drawn only while shown; hiding it calls RedrawScreenRect
};

// Without a corner the box is centred. Null when there is no memory.
Owned<DialogBox> DialogCreate(std::optional<Point> corner, int columns, int rows, BoxKind kind);
// For a hidden box.
void DialogMove(Point corner, DialogBox& box);

// On monochrome screens plain boxes are black on white, the others white on black. Start-up sets this.
void SetPlainBoxes(bool plain);
bool PlainBoxes();

// The box that nearly everything shares, from start-up to shut-down. Guards refer to it, so it must be destroyed only
// after they have ended: on the way out of ExitProgram, not before the call.
bool CreateMainDialogBox();
void DestroyMainDialogBox();
bool MainDialogBoxExists();
DialogBox& MainDialogBox();

// Shows and hides nest: the last hide puts the screen back.
void DialogDisplay(DialogBox& box);
void DialogRestore(DialogBox& box);
// Shows the box, empty, until the guard ends.
ScopeGuard DialogShow(DialogBox& box = MainDialogBox());
// The same, with the help hint put away.
ScopeGuard BeginDialog(DialogBox& box = MainDialogBox());

// For a question that breaks into whatever is going on. Until the guard ends, dialogs use a main box of their own;
// afterwards the prompt, menu or drag that was interrupted is on the screen and working as before.
ScopeGuard InterruptDialogs();

void DialogClearAreas(DialogBox& box);
// Clears the other areas too.
void DialogSetText(std::string_view text, DialogBox& box = MainDialogBox());
void DialogSetMessageLine(std::string_view text, DialogBox& box = MainDialogBox());
// An empty message leaves the message line blank.
void DialogSetContents(std::string_view text, std::string_view message, DialogBox& box = MainDialogBox());
// The labels are plain text, cut to six characters.
void DialogDrawButtons(std::string_view label1, std::string_view label2, DialogBox& box);
// Clears the input line of a shown box and writes plain text on it.
void DialogWriteInputLine(std::string_view text, DialogBox& box);

// Where one of the box's areas lies on the screen.
Rect DialogAreaOnScreen(Rect area, const DialogBox& box);
Point DialogInputOrigin(const DialogBox& box);
