#include "platform/host/window_keys.h"

#include "platform/input.h"
#include "platform/text.h"

namespace {

struct SpecialKey {
    SDL_Keycode key, keypadKey;
    int code, ctrlCode;
    char digit;  // what the keypad's key types under Num Lock
};

constexpr SpecialKey SPECIAL_KEYS[] = {
    {SDLK_INSERT, SDLK_KP_0, KEY_INSERT, 0, '0'},
    {SDLK_END, SDLK_KP_1, KEY_END, KEY_CTRL_END, '1'},
    {SDLK_DOWN, SDLK_KP_2, KEY_DOWN, 0, '2'},
    {SDLK_PAGEDOWN, SDLK_KP_3, KEY_PAGE_DOWN, KEY_CTRL_PAGE_DOWN, '3'},
    {SDLK_LEFT, SDLK_KP_4, KEY_LEFT, KEY_CTRL_LEFT, '4'},
    {SDLK_RIGHT, SDLK_KP_6, KEY_RIGHT, KEY_CTRL_RIGHT, '6'},
    {SDLK_HOME, SDLK_KP_7, KEY_HOME, KEY_CTRL_HOME, '7'},
    {SDLK_UP, SDLK_KP_8, KEY_UP, 0, '8'},
    {SDLK_PAGEUP, SDLK_KP_9, KEY_PAGE_UP, KEY_CTRL_PAGE_UP, '9'},
    {SDLK_DELETE, SDLK_KP_PERIOD, KEY_DELETE, 0, '.'},
    {SDLK_RETURN, SDLK_KP_ENTER, KEY_ENTER, '\n', 0},
    {SDLK_BACKSPACE, SDLK_KP_BACKSPACE, KEY_BACKSPACE, 127, 0},
    {SDLK_ESCAPE, SDLK_ESCAPE, KEY_ESC, KEY_ESC, 0},
};

// The last key pressed; text that follows belongs to it.
struct {
    int shiftFlags = 0;
    bool queued = false;
} lastPress;

int ShiftFlags(int modifiers) {
    return (modifiers & KMOD_RSHIFT ? FLAG_RIGHT_SHIFT : 0) | (modifiers & KMOD_LSHIFT ? FLAG_LEFT_SHIFT : 0) |
           (modifiers & KMOD_CTRL ? FLAG_CTRL : 0) | (modifiers & KMOD_LALT ? FLAG_ALT : 0) |
           (modifiers & KMOD_SCROLL ? FLAG_SCROLL_LOCK : 0);
}

int CodeOfSpecialKey(const SpecialKey& special, const SDL_Keysym& key) {
    const bool shift = key.mod & KMOD_SHIFT, numLock = key.mod & KMOD_NUM;
    if (key.mod & KMOD_CTRL)
        return special.ctrlCode;
    // On the PC, Shift makes the keypad type digits. The separate arrows do the same, for keyboards without a keypad.
    const bool arrow = key.sym >= SDLK_RIGHT && key.sym <= SDLK_UP;
    const bool digit = key.sym == special.keypadKey ? shift || numLock : shift && arrow;
    return digit && special.digit ? special.digit : special.code;
}

// 0 for a key that types text, or does nothing.
int CodeOfKey(const SDL_Keysym& key) {
    // The right Alt key is left to the layout, which may type characters with it.
    const bool shift = key.mod & KMOD_SHIFT, ctrl = key.mod & KMOD_CTRL, alt = key.mod & KMOD_LALT;
    for (const SpecialKey& special : SPECIAL_KEYS)
        if (key.sym == special.key || key.sym == special.keypadKey)
            return CodeOfSpecialKey(special, key);
    if (key.sym == SDLK_TAB)
        return alt ? 0 : shift ? KEY_SHIFT_TAB : KEY_TAB;
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
        const int n = key.sym - SDLK_F1 + 1;
        return alt ? AltFunctionKey(n) : ctrl ? CtrlFunctionKey(n) : shift ? ShiftFunctionKey(n) : FunctionKey(n);
    }
    if (alt && key.sym < 128)
        return AltKey(static_cast<char>(key.sym));
    return ctrl && IsLower(key.sym) ? CtrlKey(static_cast<char>(key.sym)) : 0;
}

}  // namespace

void QueueKeyPress(const SDL_Keysym& key) {
    const int code = CodeOfKey(key);
    lastPress = {ShiftFlags(key.mod), code != 0};
    if (code == CtrlKey('c') || (key.sym == SDLK_PAUSE && key.mod & KMOD_CTRL))
        QueueInput(Break{});
    else if (code != 0)
        QueueInput(Keystroke{code, lastPress.shiftFlags});
}

void QueueTypedText(const char* text) {
    if (lastPress.queued)
        return;
    for (const char c : std::string_view(text)) {
        // Some layouts need Shift for the digits; those must not pass for the shifted keypad.
        const int flags = IsDigit(c) ? lastPress.shiftFlags & FLAG_SCROLL_LOCK : lastPress.shiftFlags;
        QueueInput(Keystroke{static_cast<uint8_t>(c), flags});
    }
}
