// The PC's key codes: a character's own code, or for an extended key its scan code times 256.
#pragma once

#include <string_view>

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;
constexpr int KEY_SHIFT_TAB = 0x0F00;
constexpr int KEY_HOME = 0x4700;
constexpr int KEY_UP = 0x4800;
constexpr int KEY_PAGE_UP = 0x4900;
constexpr int KEY_LEFT = 0x4B00;
constexpr int KEY_RIGHT = 0x4D00;
constexpr int KEY_END = 0x4F00;
constexpr int KEY_DOWN = 0x5000;
constexpr int KEY_PAGE_DOWN = 0x5100;
constexpr int KEY_INSERT = 0x5200;
constexpr int KEY_DELETE = 0x5300;
constexpr int KEY_CTRL_LEFT = 0x7300;
constexpr int KEY_CTRL_RIGHT = 0x7400;
constexpr int KEY_CTRL_END = 0x7500;
constexpr int KEY_CTRL_PAGE_DOWN = 0x7600;
constexpr int KEY_CTRL_HOME = 0x7700;
constexpr int KEY_CTRL_PAGE_UP = 0x8400;

// F1 to F10.
constexpr int FunctionKey(int n) { return (0x3A + n) << 8; }
constexpr int ShiftFunctionKey(int n) { return (0x53 + n) << 8; }
constexpr int CtrlFunctionKey(int n) { return (0x5D + n) << 8; }
constexpr int AltFunctionKey(int n) { return (0x67 + n) << 8; }

constexpr int CtrlKey(char letter) { return letter & 0x1F; }

// Alt with a lower-case letter or a digit; 0 for anything else.
constexpr int AltKey(char c) {
    constexpr struct {
        std::string_view keys;
        int firstScanCode;
    } rows[] = {{"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}, {"1234567890", 0x78}};
    for (const auto& row : rows)
        if (const size_t at = row.keys.find(c); at != std::string_view::npos)
            return (row.firstScanCode + static_cast<int>(at)) << 8;
    return 0;
}

// The bits of the shift flags.
constexpr int FLAG_RIGHT_SHIFT = 0x01;
constexpr int FLAG_LEFT_SHIFT = 0x02;
constexpr int FLAG_CTRL = 0x04;
constexpr int FLAG_ALT = 0x08;
constexpr int FLAG_SCROLL_LOCK = 0x10;

struct Keystroke {
    int code = 0;
    int shiftFlags = 0;  // as they stood when the key was struck
};
