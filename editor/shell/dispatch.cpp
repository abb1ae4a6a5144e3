/*
 * Runs the command behind a menu choice and remembers it for the repeat key. RunMenuCommand
 * records the choice, RunItem picks a handler by menu, and that handler picks the command by item
 * number. The result travels back the same way and tells the input loop whether the windows or a
 * view have changed. Guide columns and guidelines are brought up to date in one place, after the
 * command has ended.
 */
#include "editor/shell/dispatch.h"

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_commands.h"
#include "editor/drawing/edit_commands.h"
#include "editor/drawing/modify.h"
#include "editor/drawing/tools.h"
#include "editor/drawing/undo.h"
#include "editor/font/attributes.h"
#include "editor/font/global_commands.h"
#include "editor/font/image_commands.h"
#include "editor/font/load_font.h"
#include "editor/font/merge.h"
#include "editor/font/print_commands.h"
#include "editor/font/save_font.h"
#include "editor/shell/config.h"
#include "editor/shell/desktop.h"
#include "editor/shell/life_cycle.h"
#include "editor/shell/menu_bars.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/render.h"
#include "editor/windows/window_commands.h"
#include "editor/windows/window_manager.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"

namespace {

// Items are numbered from 1, in the order of their pull-downs.

MenuChoice lastCommand;

// CMD_LAYOUT_CHANGED warns the caller that its references to windows may be dead, so it has to go
// out whenever a command reports a change.
CommandCode LayoutChangedIf(bool changed) { return changed ? CMD_LAYOUT_CHANGED : EV_NONE; }

CommandCode RunSystemItem(int item) {
    switch (item) {
    case 1: UndoCommand(); break;
    case 2: ExitAndSave(); break;
    case 3: QuitCommand(); break;
    case 4: return LayoutChangedIf(CreateWindowCommand());
    case 5: NewBitmapSizeCommand(); break;
    case 6: RedisplayScreen(); break;
    case 7: ToggleHelp(); break;
    case 8: MoveHelpBox(); break;
    case 9: SetFontPathCommand(); break;
    case 10: WriteConfigCommand(); break;
    }
    return EV_NONE;
}

void RunFileItem(int item, std::optional<int> code) {
    switch (item) {
    case 1: ReportStatus(LoadFont(LoadOccasion::Menu, std::nullopt), 4000); break;
    case 2: ReportStatus(SaveFont(SaveOccasion::Command), 4005); break;
    case 3: MergeFontCommand(); break;
    case 4: ReadImagesCommand(code); break;
    case 5: WriteImagesCommand(code); break;
    }
}

void RunCharacterItem(int item, EditWindow& window) {
    EditBuffer& buffer = *window.buffer;
    switch (item) {
    case 1: ViewOtherChar(buffer, std::nullopt); break;
    case 2: SingleViewNewChar(window); break;
    case 3: SaveEditBuffer(buffer); break;
    case 4: EditForget(buffer); break;
    case 5:
        if (!ChangeBitmapSize(buffer))
            ShowMessage("\n Size change unsuccessful");
        break;
    case 6: EditRenumber(buffer); break;
    case 7: ShiftExtraSpace(window); break;
    case 8: InfoCommand(window); break;
    }
}

CommandCode RunWindowItem(int item, EditWindow& window) {
    switch (item) {
    case 1: RedrawWindow(window); break;
    case 2: return PixelsizeCommand(window) ? CMD_VIEW_CHANGED : EV_NONE;
    case 3: BrushsizeCommand(window); break;
    case 4: return LayoutChangedIf(WindowMove(window));
    // A refusal stops before CloseWindow. Once that has run, the window reference may be dead and
    // must not be used.
    case 5: return LayoutChangedIf(ConfirmCloseWindow(window) && CloseWindow(window));
    case 6:
        // The resize works from the top left corner, so the pointer is put there first.
        PointerMoveTo({window.outer.x0, window.outer.y0});
        return LayoutChangedIf(WindowResize(window, Corner::TopLeft));
    case 7: ToggleGuidelines(window); break;
    }
    return EV_NONE;
}

void RunToolsItem(int item, EditWindow& window) {
    switch (item) {
    case 1: LineTool(window, LineShape::Straight); break;
    case 2: LineTool(window, LineShape::Spline); break;
    case 3: FillTool(window); break;
    case 4: CircleTool(window); break;
    case 5: EllipseTool(window); break;
    case 6: BoxTool(window); break;
    }
}

void RunEditItem(int item, EditWindow& window) {
    switch (item) {
    case 1: CopyToClipboard(window, Source::Kept); break;
    case 2: CopyToClipboard(window, Source::Erased); break;
    case 3: PasteCommand(window); break;
    case 4: MoveCommand(window); break;
    case 5: InvertBoxCommand(window); break;
    case 6: EraseBoxCommand(window); break;
    case 7: BlackenBoxCommand(window); break;
    case 8: DrawLetters(window); break;
    }
}

void RunModifyItem(int item, EditWindow& window) {
    switch (item) {
    case 1: ScaleCommand(window); break;
    case 2: SlantBitmap(window, Slant::Left); break;
    case 3: SlantBitmap(window, Slant::Right); break;
    case 4: BoldBitmap(window); break;
    case 5: VerticalShiftCommand(window); break;
    }
}

void RunGlobalItem(int item, std::optional<int> code) {
    switch (item) {
    case 1: SetWidthCommand(code); break;
    case 2: FontAttributesScreen(); break;
    case 3: SidebearingsCommand(code); break;
    case 4: DeleteCharsCommand(); break;
    }
}

void RunPrintItem(int item, std::optional<int> code) {
    switch (item) {
    case 1: PrintCharsCommand(code); break;
    case 2: PrintStringCommand(); break;
    case 3: FormFeedCommand(); break;
    case 4: DraftModeCommand(); break;
    }
}

// Must cover the menus whose handlers take an EditWindow&, and depends on their numbers lying
// together. RunItem dereferences the window for these, so a new menu that needs one has to fall
// within the range.
bool NeedsWindow(int menu) { return menu >= MENU_CHARACTER && menu <= MENU_MODIFY; }

CommandCode RunItem(int menu, int item) {
    EditWindow* window = CurrentWindow();
    if (!window && NeedsWindow(menu)) {
        ReportNoWindow();
        return EV_NONE;
    }
    // Copied out before the command runs, so it stays valid even when the command closes the
    // window.
    const auto code = window ? std::optional(window->buffer->code) : std::nullopt;
    switch (menu) {
    case MENU_SYSTEM: return RunSystemItem(item);
    case MENU_FILE: RunFileItem(item, code); break;
    case MENU_CHARACTER: RunCharacterItem(item, *window); break;
    case MENU_WINDOW: return RunWindowItem(item, *window);
    case MENU_TOOLS: RunToolsItem(item, *window); break;
    case MENU_EDIT: RunEditItem(item, *window); break;
    case MENU_MODIFY: RunModifyItem(item, *window); break;
    case MENU_GLOBAL: RunGlobalItem(item, code); break;
    case MENU_PRINT: RunPrintItem(item, code); break;
    }
    return EV_NONE;
}

}  // namespace

CommandCode RunMenuCommand(MenuChoice choice) {
    // Nothing was chosen, so the command to repeat stays the earlier one.
    if (choice.itemCommand <= 0)
        return EV_NONE;
    // Recorded before the run, so that a ForgetLastCommand made during the command holds.
    // Recording afterwards would bring the command back.
    lastCommand = choice;
    const CommandCode result = RunItem(choice.barCommand, choice.itemCommand);
    // Even a command that changes nothing may have found the ink box to be smaller than it was thought.
    UpdateGuideColumns();
    // Reached after every chosen item, also when no window is open or the item closed the last
    // one, so this call and the one before it must cope with that.
    RedrawMovedGuidelines();
    return result;
}

CommandCode RepeatLastCommand() {
    // With nothing to repeat, RunMenuCommand still gets the empty choice and relies on its item
    // number being zero or less. The choice is passed by value, so a ForgetLastCommand during the
    // command does not disturb the one in progress.
    if (!lastCommand.Chosen())
        ErrorBeep();
    return RunMenuCommand(lastCommand);
}

// The repeat key then beeps until another menu command has been run.
void ForgetLastCommand() { lastCommand = {}; }
