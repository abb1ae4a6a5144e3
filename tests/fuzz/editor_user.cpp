/*
 * Runs the real editor under a host that turns its requests for input into calls of the user's
 * function. Once that function returns false the host stops injecting failures and presses Esc
 * until the editor has been quiet for a while. It then checks the editor's tables and screen and
 * ends the program with status 0. A failed check goes through Require, which aborts the process.
 */
#include "tests/fuzz/editor_user.h"

#include "editor/characters/buffer_table.h"
#include "editor/font/working_font.h"
#include "editor/shell/desktop.h"
#include "editor/shell/life_cycle.h"
#include "editor/windows/edit_window.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/screen/display.h"
#include "platform/format.h"
#include "platform/video.h"
#include "tests/fuzz/fuzz.h"

// The linker's --wrap option sends calls of a symbol X to __wrap_X. It works on mangled names,
// hence the spelling of ReportProgramError(int).
extern "C" void __wrap__Z18ReportProgramErrori(int number) { Require(false, Format("no program error %d", number)); }

namespace {

void RequireGoodOrder() {
    for (const CharEntry& entry : WorkingFont().Table())
        Require(ReadCharBands(entry).has_value(), "every character of the working font can be read");
    for (const EditBuffer* buffer : EditBuffers()) {
        const Rect ink = StorageBoxToPixels(BitmapInkBox(buffer->raster->Bits()), *buffer);
        Require(ink.Empty() || Intersection(ink, buffer->ink) == ink, "the ink box holds the ink");
        Require(buffer->BitmapSize() == SizeOf(buffer->raster->Bounds()), "the range is that of the bitmap");
        Require(!buffer->views.empty() && FindEditBuffer(buffer->code) == buffer, "a character is open once");
    }
    // The first frame has to be taken before the redisplay, which would paint over whatever was
    // stale.
    const Frame before = CaptureFrame();
    RedisplayScreen();
    const Frame after = CaptureFrame();
    for (const EditWindow* window : WindowTable())
        for (int y = window->area.y0; y <= window->area.y1; ++y)
            if (const int at = y * before.size.width + window->area.x0;
                !std::equal(&before.pixels[at], &before.pixels[at] + window->area.Width(), &after.pixels[at]))
                for (int x = window->area.x0; x <= window->area.x1; ++x)
                    Require(before.At({x, y}) == after.At({x, y}) || WindowAt({x, y}) != window,
                            "the windows show what a redraw shows");
}

class UserHost : public ConfinedHost {
public:
    explicit UserHost(const EditorUser& user) : user_(user) { hasMouse = user.hasMouse; }

    bool Refuses(Operation) override {
        // A count of 3 lets two operations pass and refuses the third. It then rests at 0, which
        // refuses nothing until the user sets it again.
        return acting_ && user_.untilFailure && *user_.untilFailure > 0 && --*user_.untilFailure == 0;
    }

    Duration Now() override {
        if (user_.slowMachine)
            Sleep(std::chrono::milliseconds(150));
        return ConfinedHost::Now();
    }

    void GatherInput(Duration patience) override {
        // Zero patience is a mere poll. A slow machine's user acts even then, but only when no
        // earlier input is left, so that input cannot pile up.
        if (patience == Duration::zero() && user_.slowMachine && acting_ && !InputQueued() && !KeyWaiting())
            acting_ = user_.act();
        // The assignment remembers the first false, after which act is not called again. That same
        // call goes on to queue the first Esc, behind anything act has just queued.
        if (patience == Duration::zero() || (acting_ && (acting_ = user_.act())))
            return;
        // An open dialog box restarts the count, so the seven calls that end the run must come in
        // a row without one.
        if (MainDialogBox().showCount > 0)
            quietEscapes_ = 0;
        Require(++escapes_ < MOST_ESCAPES, "Esc leads out of everything");
        if (++quietEscapes_ > DEEPEST_COMMAND) {
            RequireGoodOrder();
            ExitProgram(0);
        }
        // The user may have stopped with a button held down.
        QueueInput(ButtonChange{Button::Left, false});
        QueueInput(ButtonChange{Button::Right, false});
        // To the status line, where Esc means nothing. The arrows are for a pointer that no mouse moves.
        QueueInput(Point{0, ScreenHeight() - 1});
        for (int step = 0; step < 8 && !hasMouse; ++step)
            QueueInput(Keystroke{KEY_DOWN});
        QueueInput(Keystroke{KEY_ESC});
    }

private:
    // A range of 256 characters may ask twice about each.
    static constexpr int MOST_ESCAPES = 600, DEEPEST_COMMAND = 6;

    // Only a reference: the user must outlive the host, as RunEditor's parameter does.
    const EditorUser& user_;
    bool acting_ = true;
    int escapes_ = 0, quietEscapes_ = 0;
};

}  // namespace

void RunEditor(const Arguments& arguments, const EditorUser& user) {
    UserHost host(user);
    RunChecked(EditorMain, arguments);
}

void QueueText(std::string_view text) {
    for (const char c : text)
        QueueInput(Keystroke{c});
}
