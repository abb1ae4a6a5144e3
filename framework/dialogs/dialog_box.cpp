/*
 * Lays out dialog boxes, draws their contents and puts the screen back when they go. A buffered
 * box collects its contents in a raster while hidden; DialogDisplay saves the screen beneath and
 * copies the raster over it, and from then on DrawInBox draws on the screen directly. A direct box
 * has no buffers and has the screen redrawn instead. The show count ties these together: only the
 * first show draws and only the last hide restores, so the guards from DialogShow keep the two in
 * balance.
 */
#include "framework/dialogs/dialog_box.h"

#include "framework/dialogs/box_canvas.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/markup.h"
#include "framework/hooks.h"
#include "framework/input/pointer.h"
#include "framework/screen/brackets.h"
#include "framework/screen/text_cursor.h"
#include "framework/system/nested_guards.h"

namespace {

constexpr int MAIN_COLUMNS = 30, MAIN_ROWS = 9;
constexpr Size BUTTON_SIZE{54, 12};
constexpr size_t LONGEST_LABEL = 6;
constexpr Point LINE_INDENT{4, 2};  // of the text on the input and message lines

struct {
    bool plain = false;
    Owned<DialogBox> main;
    Owned<DialogBox> spare;  // made beforehand, so that a break can always ask its question
} boxes;

constexpr Point Corner(Rect rect) { return {rect.x0, rect.y0}; }

constexpr Rect Inset(Rect rect, int by) { return {rect.x0 + by, rect.x1 - by, rect.y0 + by, rect.y1 - by}; }

// The buttons lie within the input line's rows, so a box uses one or the other. With a CHAR_CELL
// of 8, 30 columns give a gap of (264 - 108) / 3 = 52, and the buttons start at 52 and 158.
void LayOutAreas(int columns, int rows, DialogBox& box) {
    const int width = CHAR_CELL * columns, textEnd = CHAR_CELL * rows;
    box.textArea = {12, width + 11, 8, textEnd - 1};
    box.inputLine = {12, width + 11, textEnd, textEnd + 15};
    box.messageLine = {12, width + 11, textEnd + 16, textEnd + 27};
    const int gap = (width + 24 - 2 * BUTTON_SIZE.width) / 3;
    box.buttons = {RectAt({gap, textEnd + 2}, BUTTON_SIZE),
                   RectAt({2 * gap + BUTTON_SIZE.width, textEnd + 2}, BUTTON_SIZE)};
}

// Across, on a byte boundary.
Point CentredCorner(Size size) {
    // Whole bytes are halved before going back to dots: a box 264 wide on a screen of 640 starts
    // at (80 - 33) / 2 * 8 = 184.
    return {(BytesForDots(ScreenWidth()) - BytesForDots(size.width)) / 2 * 8, (ScreenHeight() - size.height) / 2};
}

bool MakeBuffers(Size size, DialogBox& box) {
    box.raster = RasterCreate(BytesForDots(size.width), size.height);
    box.saveBuffer = Block(ScreenSaveSize(size));
    if (!box.raster || !box.saveBuffer)
        return false;
    // The frame is drawn once and stays, because clearing the areas does not reach it.
    for (const int inset : {0, 2})
        RasterDrawRect(Inset(box.raster->Bounds(), inset), *box.raster);
    return true;
}

// Calls draw(raster, area) for one of the box's areas: on the screen, with no raster, while the box is shown.
template <class Draw>
void DrawInBox(Rect area, DialogBox& box, Draw draw) {
    // What is drawn on a shown box does not reach its raster, so it is gone at the next first
    // show. A hidden direct box draws nothing at all.
    if (box.showCount > 0) {
        const auto colours = UseDialogColours();
        draw(nullptr, DialogAreaOnScreen(area, box));
    } else if (box.raster) {
        draw(box.raster.get(), area);
    }
}

void DrawButton(std::string_view label, Rect button, DialogBox& box) {
    // Six characters take 48 of the button's 54 dots, leaving 3 on either side.
    label = label.substr(0, LONGEST_LABEL);
    DrawInBox(button, box, [&](Raster* raster, Rect area) {
        const BoxCanvas canvas(raster);
        canvas.Write(Corner(area) + Point{(area.Width() - TextWidth(label.size())) / 2, 2}, label);
        canvas.Outline(area);
    });
}

}  // namespace

Owned<DialogBox> DialogCreate(std::optional<Point> corner, int columns, int rows, BoxKind kind) {
    const Size size{CHAR_CELL * (columns + 3), CHAR_CELL * rows + 36};
    auto box = AllocRecord<DialogBox>();
    if (!box || (kind == BoxKind::Buffered && !MakeBuffers(size, *box)))
        return nullptr;
    box->rect = RectAt(corner.value_or(CentredCorner(size)), size);
    LayOutAreas(columns, rows, *box);
    return box;
}

void DialogMove(Point corner, DialogBox& box) {
    // The areas are relative and need no change. The box must be hidden, because DialogRestore
    // puts the saved screen back at the current rectangle.
    if (CheckTag(box, 1900))
        box.rect = RectAt(corner, SizeOf(box.rect));
}

void SetPlainBoxes(bool plain) { boxes.plain = plain; }

bool PlainBoxes() { return boxes.plain; }

bool CreateMainDialogBox() {
    for (Owned<DialogBox>* box : {&boxes.main, &boxes.spare})
        *box = DialogCreate(std::nullopt, MAIN_COLUMNS, MAIN_ROWS, BoxKind::Buffered);
    // Both boxes exist or neither does.
    if (!boxes.main || !boxes.spare)
        DestroyMainDialogBox();
    return MainDialogBoxExists();
}

void DestroyMainDialogBox() {
    boxes.main.reset();
    boxes.spare.reset();
}

bool MainDialogBoxExists() { return boxes.main && boxes.main->magic == DialogBox::TAG; }

// There must be a main box: the pointer is followed without a check.
DialogBox& MainDialogBox() { return *boxes.main; }

void DialogDisplay(DialogBox& box) {
    if (++box.showCount != 1)
        return;
    // The pointer goes first, so that its image is not saved with the screen beneath.
    const HiddenPointer hidden;
    if (box.saveBuffer)
        ScreenSaveRestore(box.saveBuffer, box.rect, ROP_SAVE);
    const auto colours = UseDialogColours();
    const BoxCanvas screen(nullptr);
    screen.Clear(box.rect);
    if (box.raster) {
        // Plain boxes have light paper, so their ink is erased out of it; on dark paper the ink is
        // added.
        BlitPacked(Corner(box.rect), box.raster->Bits(), boxes.plain ? ROP_ERASE : ROP_OR);
    } else {
        for (const int inset : {1, 3})
            screen.Outline(Inset(box.rect, inset));
    }
}

// Each call must match an earlier DialogDisplay. Otherwise the count drops below zero and the next
// show draws nothing.
void DialogRestore(DialogBox& box) {
    if (--box.showCount != 0)
        return;
    if (box.saveBuffer)
        ScreenSaveRestoreHidden(box.saveBuffer, box.rect, ROP_RESTORE);
    else
        RedrawScreenRect(box.rect);
}

ScopeGuard DialogShow(DialogBox& box) {
    if (!CheckTag(box, 1902))
        return ScopeGuard(nullptr);
    // Two boxes that overlap would save pieces of each other, and put them back after the other had gone.
    auto helpAside = KeepHelpBoxOutOf(box.rect);
    // Done before the display, so that a hidden box appears blank instead of with its previous
    // text.
    DialogClearAreas(box);
    DialogDisplay(box);
    // The guard refers to the box, which must therefore outlive it.
    return NestedGuards(std::move(helpAside), ScopeGuard([&box] { DialogRestore(box); }));
}

ScopeGuard BeginDialog(DialogBox& box) {
    auto noHint = HideHelpHint();
    return NestedGuards(std::move(noHint), DialogShow(box));
}

ScopeGuard InterruptDialogs() {
    HideTextCursor();
    // Only the owning pointers change places. The boxes stay where they are in memory, so
    // references held by the interrupted dialog remain valid, and its show count and saved screen
    // are left alone.
    std::swap(boxes.main, boxes.spare);
    ScopeGuard ownBox([] { std::swap(boxes.main, boxes.spare); });
    // Range and position are captured here, before PointerFullRange changes the range.
    ScopeGuard pointer([range = PointerRange(), position = PointerPosition()] {
        PointerSetRange(range);
        PointerMoveTo(position);
    });
    PointerFullRange();
    return NestedGuards(std::move(ownBox), std::move(pointer), SaveTextPosition(), FreezeHelpBox());
}

void DialogClearAreas(DialogBox& box) {
    // The input line and the buttons lie between these two areas, so the union clears them as
    // well.
    DrawInBox(Union(box.textArea, box.messageLine), box,
              [](Raster* raster, Rect area) { BoxCanvas(raster).Clear(area); });
}

void DialogSetText(std::string_view text, DialogBox& box) {
    // This wipes buttons and message too, so those have to be drawn after the text.
    DialogClearAreas(box);
    DrawInBox(box.textArea, box, [&](Raster* raster, Rect area) { DrawMarkupText(text, area, raster); });
}

void DialogSetMessageLine(std::string_view text, DialogBox& box) {
    DrawInBox(box.messageLine, box, [&](Raster* raster, Rect line) {
        const BoxCanvas canvas(raster);
        // Needed before each message: the final inversion flips whatever is on the line, including
        // an earlier message.
        canvas.Clear(line);
        DrawMarkupText(text, {line.x0 + LINE_INDENT.x, line.x1, line.y0 + LINE_INDENT.y, line.y1}, raster);
        canvas.Invert(line);
    });
}

void DialogSetContents(std::string_view text, std::string_view message, DialogBox& box) {
    DialogSetText(text, box);
    // An empty message is skipped because it would still paint an inverted bar.
    if (!message.empty())
        DialogSetMessageLine(message, box);
}

void DialogDrawButtons(std::string_view label1, std::string_view label2, DialogBox& box) {
    DrawButton(label1, box.buttons[0], box);
    DrawButton(label2, box.buttons[1], box);
}

void DialogWriteInputLine(std::string_view text, DialogBox& box) {
    // An empty text leaves the line as it was.
    if (text.empty() || !CheckTag(box, 1901))
        return;
    // With 30 columns of 8 dots the indent costs one character: (240 - 4) / 8 gives 29.
    const size_t room = (box.inputLine.Width() - LINE_INDENT.x) / CHAR_CELL;
    DrawInputText(DialogAreaOnScreen(box.inputLine, box), DialogInputOrigin(box), text.substr(0, room));
}

Rect DialogAreaOnScreen(Rect area, const DialogBox& box) { return Shifted(area, Corner(box.rect)); }

Point DialogInputOrigin(const DialogBox& box) { return Corner(box.rect) + Corner(box.inputLine) + LINE_INDENT; }
