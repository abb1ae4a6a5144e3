/*
 * Carries the editor from start-up through its main loop to shut-down. EditorMain runs StartUp and
 * then handles one region after another until run.quit is set, and a scope guard calls ShutDown on
 * each way out of it. Exit, Quit and a break differ in how they treat unsaved work, but all of
 * them end in Leave, which sets the flag. The flag is also what QuitRequested hands to command
 * loops elsewhere.
 */
#include "editor/shell/life_cycle.h"

#include "editor/characters/buffer_table.h"
#include "editor/characters/scratch_buffer.h"
#include "editor/drawing/edit_commands.h"
#include "editor/drawing/tools.h"
#include "editor/drawing/undo.h"
#include "editor/font/image_commands.h"
#include "editor/font/image_types.h"
#include "editor/font/save_font.h"
#include "editor/font/working_font.h"
#include "editor/shell/config.h"
#include "editor/shell/desktop.h"
#include "editor/shell/dispatch.h"
#include "editor/shell/first_work.h"
#include "editor/shell/main_loop.h"
#include "editor/shell/menu_bars.h"
#include "editor/shell/options.h"
#include "editor/windows/edit_window.h"
#include "fontfiles/printing/printer.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/console_output.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/hooks.h"
#include "framework/input/events.h"
#include "framework/input/pointer.h"
#include "framework/screen/display.h"
#include "framework/system/file_search.h"

namespace {

// Setting quit stops nothing by itself: a loop ends when it next tests the flag. ResetGlobals puts
// all three fields back and then fills in the profile.
struct Run {
    bool quit = false;
    bool imageMode = false;
    PrinterProfile profile;
} run;

// Every part accepts being shut down without having been started.
void ShutDown() {
    CloseDisplay();
    UndoCleanup();
    RemoveLeftUndoFiles();
    RemoveWorkingFont();
    // Windows hold plain pointers to edit buffers, so they go before the buffer table.
    DestroyWindows();
    DestroyEditBufferTable();
    ResetClipboard();
    ResetTools();
    ForgetLastCommand();
    DestroyMenuBars();
    DestroyHelpBox();
    DestroyMainDialogBox();
    DestroyScratchBuffer();
}

// Runs before the display is opened, which is why a failure is told as a text error. The profile
// is read first, because the printer model derived from it is needed by both SelectPrinter and
// InitWorkingFont.
void InitPrinterAndFontSet() {
    run.profile = ReadPrinterProfile();
    const PrinterModel model = PrinterModelCode(run.profile.printerName);
    if (model == PLAIN_LASERJET)
        SetDefaultPrinterName(run.profile.printerName);
    SelectPrinter(run.profile.port, model);
    StoreFontPath(run.profile.fontPath);
    if (!InitWorkingFont(model))
        FatalTextError(NO_ROOM_FOR_FONT_SET);
}

// Clearing run has to come first, as InitPrinterAndFontSet stores the profile in it.
void ResetGlobals() {
    run = {};
    CurrentImageDefaults() = {};
    InitPrinterAndFontSet();
}

// A line for each area that could not be had; empty when all are there.
std::string AllocateWorkAreas() {
    std::string errors;
    // A failed area adds its line and the next one is still tried, so a single run lists
    // everything that could not be had.
    const auto need = [&](bool allocated, int number) {
        if (!allocated)
            errors += Format("SETUP ERROR -- lack of memory error number %d\n", number);
    };
    need(CreateScratchBuffer(), 1);
    need(CreateMainDialogBox(), 4);
    need(CreateHelpBox(), 5);
    // Bars are numbered from 1 in the message: Main is reported as 1 and Attribute as 4.
    for (const BarKind kind : {BarKind::Main, BarKind::Paste, BarKind::Tool, BarKind::Attribute})
        if (!BuildMenuBar(kind))
            errors += Format("SETUP ERROR -- menu bar number %d\n", static_cast<int>(kind) + 1);
    return errors;
}

// False makes EditorMain return 1, and that includes a request for the usage text. Whatever was
// started by then is left to ShutDown.
bool StartUp(const Arguments& arguments) {
    ResetGlobals();
    if (arguments == Arguments{"?"}) {
        PrintUsage();
        return false;
    }
    const EditorOptions options = ParseOptions(arguments);
    SetAbortPolling(options.abortPolling);
    SetPlainBoxes(options.plainBoxes);
    if (!OpenDisplay(options.display))
        return false;
    PointerInit(options.mouse);
    if (const std::string errors = AllocateWorkAreas(); !errors.empty()) {
        // The display is closed before the text goes to the console. ShutDown will close it a
        // second time, which it accepts.
        CloseDisplay();
        ConsolePutText(errors);
        return false;
    }

    PointerShow();
    // The strip takes rows 0 to 11, so the pointer starts in the first row below it, halfway
    // across.
    PointerMoveTo({ScreenWidth() / 2, MENU_STRIP_ROWS});
    DrawStrips();
    const FirstWork work = OpenFirstWork(options);
    run.imageMode = work == FirstWork::Image;
    // Opening the first windows may mark the layout as changed. Clearing the mark here leaves only
    // later changes to make Leave write the configuration.
    ClearLayoutChanged();
    return work != FirstWork::Failed;
}

bool ConfirmLoss() { return AskYesNo("Do you wish to lose all current edits?\n/d4If no, program will continue"); }

// The configuration is written now, while the windows still exist; ShutDown destroys them later.
void Leave() {
    if (LayoutChanged())
        WriteLastRunConfig();
    run.quit = true;
}

// Turns a success that falls short of Done into Abandoned, so that ExitAndSave stays in the
// editor. Failures pass through unchanged.
Status WrittenBack(int code) {
    const Status status = WriteImageBack(code);
    return status != Status::Done && Succeeded(status) ? Status::Abandoned : status;
}

Status SaveWork() {
    // In image mode the picture is the work, even when its character has been stored in the font on the way. What was
    // edited beside it can only go into a font, which is offered once the picture is back.
    if (const auto picture = PictureCharToWriteBack()) {
        const Status status = WrittenBack(*picture);
        // The font is offered only after the picture is completely written; otherwise the
        // picture's own status decides whether the exit goes on.
        return status == Status::Done && UnsavedBeside(*picture) ? SaveFont(SaveOccasion::Command) : status;
    }
    const UnsavedChanges unsaved = UnsavedWork();
    if (unsaved.kind == Unsaved::Font)
        return SaveFont(SaveOccasion::Command);
    if (unsaved.kind == Unsaved::Nothing)
        return Status::Done;
    // What remains is an image without font changes, which goes back under its character code.
    return WrittenBack(unsaved.code);
}

}  // namespace

// The guard is set up before StartUp, so a start that fails halfway is cleaned up too. Locals are
// destroyed in reverse order, so ShutDown runs before breakHandler goes.
int EditorMain(const Arguments& arguments) {
    const auto breakHandler = InstallBreakHandler();
    const ScopeGuard shutDown(ShutDown);
    if (!StartUp(arguments))
        return 1;
    PointerDiscardReleases();
    while (!run.quit)
        HandleRegionUnderPointer();
    return 0;
}

bool QuitRequested() { return run.quit; }

bool ImageMode() { return run.imageMode; }

const PrinterProfile& CurrentPrinterProfile() { return run.profile; }

// Leaves only if the save is reported as a success. An abandoned save gets a plain message and a
// failed one a beep, and in both cases the editor keeps running with the work still in it.
void ExitAndSave() {
    const Status status = SaveWork();
    if (ReportStatus(status, 5500))
        Leave();
    else if (status == Status::Abandoned)
        ShowMessage("/cEXIT GLYD/c\n/d4If you wish to exit the program without saving your work, use Quit.");
    else
        ShowMessageWithBeep(
            "/cEXIT GLYD/c\n/d4Was not able to save all work.\n/d4If you still wish to exit, either save work on "
            "another disk or use Quit.");
}

// Asks only about unsaved font work; a lone image is given up without a question. Answering no
// leaves the quit flag as it was.
void QuitCommand() {
    if (UnsavedWork().kind != Unsaved::Font || ConfirmLoss())
        Leave();
}

// Unlike Quit, this also asks about a lone image: closing the window need not mean that its changes are unwanted.
void BreakQuit() {
    {
        // The inner block ends the interruption on both paths: before the return when the user
        // declines, and before ExitProgram otherwise.
        const auto interruption = InterruptDialogs();
        if (UnsavedWork().kind != Unsaved::Nothing && !ConfirmLoss())
            return;
        Leave();
    }
    // Leave only sets a flag for loops to find, so the exit itself is made here.
    ExitProgram(0);
}

bool IsWorkFile(std::string_view name) { return IsWorkingFontFile(name) || IsUndoFile(name); }
