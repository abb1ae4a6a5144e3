#include "platform/host/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/break_guard.h"
#include "platform/console.h"
#include "platform/host/terminal_codes.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/text_screen.h"

namespace {

// The library's macros take the names of the PC's keys, so those are fetched first.
constexpr int PC_BACKSPACE = KEY_BACKSPACE, PC_ENTER = KEY_ENTER, PC_UP = KEY_UP, PC_DOWN = KEY_DOWN,
              PC_LEFT = KEY_LEFT, PC_RIGHT = KEY_RIGHT, PC_HOME = KEY_HOME, PC_END = KEY_END;

}  // namespace

#define NCURSES_NOMACROS
#include <curses.h>

namespace {

// Long enough for the rest of a control sequence to arrive, too short to be felt after a lone Esc.
constexpr int ESCAPE_MILLISECONDS = 25;
constexpr size_t LONGEST_SEQUENCE = 32;
constexpr int ASCII_DELETE = 0x7F;
// Every move and button, with the position in decimal.
constexpr char MOUSE_REPORTS_ON[] = "\033[?1000h\033[?1003h\033[?1006h";
constexpr char MOUSE_REPORTS_OFF[] = "\033[?1006l\033[?1003l\033[?1000l";

[[noreturn]] void RefuseTerminal(const std::string& reason) {
    PrintError("Error: The menus need a terminal of at least %d columns and %d rows; %s.\n", TEXT_SCREEN.Width(),
               TEXT_SCREEN.Height(), reason);
    ExitProgram(1);
}

void UseUnicode() {
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

void Send(const char* sequence) {
    std::fputs(sequence, stdout);
    std::fflush(stdout);
}

void SetAttribute(Attribute attribute) {
    // A terminal's first sixteen colours follow the user's theme; those of its colour cube are fixed, like the PC's.
    constexpr int CUBE[] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    constexpr int BASIC[] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    const int ink = attribute & 0x0F, paper = attribute >> 4 & 0x07;
    const attr_t brightness = ink >= 8 ? A_BOLD : A_NORMAL;
    const auto pair = [](int first, int second) { return static_cast<short>(alloc_pair(first, second)); };
    if (!has_colors())
        attr_set(paper != 0 ? A_REVERSE : brightness, 0, nullptr);
    else if (COLORS == 256)
        attr_set(A_NORMAL, pair(CUBE[ink], CUBE[paper]), nullptr);
    else
        attr_set(brightness, pair(BASIC[ink % 8], BASIC[paper]), nullptr);
}

void Paint(const TextScreen& screen) {
    for (int y = 0; y < TEXT_SCREEN.Height(); ++y) {
        for (int x = 0; x < TEXT_SCREEN.Width(); ++x) {
            const wchar_t character = UnicodeOf(screen.rows[y][x].character);
            SetAttribute(screen.rows[y][x].attribute);
            mvaddnwstr(y, x, &character, 1);
        }
    }
    move(screen.cursor.y, screen.cursor.x);
    curs_set(screen.cursorShape == CursorShape::Block);
    refresh();
}

std::optional<int> PcKey(int code) {
    switch (code) {
    case KEY_BACKSPACE:
    case ASCII_DELETE: return PC_BACKSPACE;
    case KEY_ENTER:
    case '\n': return PC_ENTER;
    case KEY_UP: return PC_UP;
    case KEY_DOWN: return PC_DOWN;
    case KEY_LEFT: return PC_LEFT;
    case KEY_RIGHT: return PC_RIGHT;
    case KEY_HOME: return PC_HOME;
    case KEY_END: return PC_END;
    case KEY_PPAGE: return KEY_PAGE_UP;
    case KEY_NPAGE: return KEY_PAGE_DOWN;
    case KEY_IC: return KEY_INSERT;
    case KEY_DC: return KEY_DELETE;
    default: return code > 0 && code < ASCII_DELETE ? std::optional(code) : std::nullopt;
    }
}

// What follows an Esc that the library has let through; empty when that was the key itself.
std::string ReadControlSequence() {
    timeout(0);
    int code = getch();
    if (code != '[' && code != 'O') {
        if (code != ERR)
            ungetch(code);
        return "";
    }
    std::string sequence(1, static_cast<char>(code));
    timeout(ESCAPE_MILLISECONDS);
    do {
        code = getch();
        sequence += static_cast<char>(code);
    } while (code >= ' ' && code < '@' && sequence.size() < LONGEST_SEQUENCE);
    return sequence;
}

bool TerminalGone() {
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    return poll(&keyboard, 1, 0) > 0 && (keyboard.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

class TerminalHost : public Host {
public:
    void OpenTextScreen() override {
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
            RefuseTerminal("there is none");
        UseUnicode();
        // Every signal that would end the program becomes a break, which unwinds through CloseTextScreen.
        InstallBreakGuard();
        endings_.emplace(BreakOnEveryEnding());

        if (!newterm(nullptr, stdout, stdin) || !tigetstr("cup"))
            GiveUp("this one's type (TERM) is unknown or cannot place the cursor");
        if (COLS < TEXT_SCREEN.Width() || LINES < TEXT_SCREEN.Height())
            GiveUp(Format("this one has %d and %d", COLS, LINES));
        start_color();
        use_default_colors();
        raw();
        noecho();
        keypad(stdscr, true);
        set_escdelay(ESCAPE_MILLISECONDS);
        // These are left to DecodeControlSequence. The library's mouse reports lose track of two buttons held together.
        for (const int key : {KEY_MOUSE, key_defined("\033[1;5C"), key_defined("\033[1;5D")})
            if (key > 0)
                keyok(key, false);
    }

    void CloseTextScreen() override {
        if (std::exchange(reportingMouse_, false))
            Send(MOUSE_REPORTS_OFF);
        endwin();
        shown_.reset();
        endings_.reset();
        RemoveBreakGuard();
    }

    bool HasColour() override { return has_colors(); }
    bool HasMouse() override { return true; }

    void ShowScreen() override {
        if (MouseInUse() && !std::exchange(reportingMouse_, true))
            Send(MOUSE_REPORTS_ON);
        if (shown_ != CurrentTextScreen())
            Paint(shown_.emplace(CurrentTextScreen()));
    }

    // Takes one key at a time, so that what was typed ahead for the console's questions stays in the terminal.
    void GatherInput(Duration patience) override {
        if (InputQueued())
            return;
        timeout(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(patience).count()));
        const int code = getch();
        const std::string sequence = code == KEY_ESC ? ReadControlSequence() : "";
        for (const InputChange& change : DecodeControlSequence(sequence))
            QueueInput(change);
        if (code == KEY_RESIZE)
            shown_.reset();
        else if (code == CtrlKey('c') || (code == ERR && TerminalGone()))
            QueueInput(Break{});
        else if (const auto key = PcKey(code); key && sequence.empty())
            QueueInput(Keystroke{*key});
    }

private:
    [[noreturn]] void GiveUp(const std::string& reason) {
        CloseTextScreen();
        RefuseTerminal(reason);
    }

    std::optional<TextScreen> shown_;
    bool reportingMouse_ = false;
    std::optional<ScopeGuard> endings_;
};

}  // namespace

std::unique_ptr<Host> MakeTerminalHost() { return std::make_unique<TerminalHost>(); }
