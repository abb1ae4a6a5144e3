#include "platform/host/terminal_codes.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/text_screen.h"

namespace {

constexpr std::wstring_view BELOW_BLANK = L" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::wstring_view ABOVE_TILDE =
    L"⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    L"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    L"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";

// "[<", then what happened, the column and the row, then 'M', or 'm' for a release.
std::vector<InputChange> DecodeMouseReport(std::string_view report) {
    constexpr int LEFT = 0, RIGHT = 2, WHEEL_UP = 64, WHEEL_DOWN = 65, SHIFT_KEYS = 4 | 8 | 16;
    const std::vector<std::string> fields = Split(report.substr(2), ';');
    if (fields.size() != 3)
        return {};
    const auto number = [&](int index) { return std::max(LeadingInteger(fields[index]).value_or(0), 0); };
    const int event = number(0) & ~SHIFT_KEYS;
    if (event == WHEEL_UP || event == WHEEL_DOWN)
        return {Keystroke{event == WHEEL_UP ? KEY_UP : KEY_DOWN}};

    const Point cell = Clamped({number(1) - 1, number(2) - 1}, TEXT_SCREEN);
    const Point pixel{cell.x * PIXELS_PER_CELL, cell.y * PIXELS_PER_CELL};
    if (event != LEFT && event != RIGHT)
        return {pixel};
    return {pixel, ButtonChange{event == LEFT ? Button::Left : Button::Right, report.back() == 'M'}};
}

}  // namespace

wchar_t UnicodeOf(char codePage437) {
    const auto code = static_cast<uint8_t>(codePage437);
    if (code < ' ')
        return BELOW_BLANK[code];
    return code > '~' ? ABOVE_TILDE[code - '~' - 1] : code;
}

std::vector<InputChange> DecodeControlSequence(std::string_view sequence) {
    if (sequence.starts_with("[<"))
        return DecodeMouseReport(sequence);
    // Terminals send these whatever their description says.
    constexpr struct {
        std::string_view ending;
        int key;
    } keys[] = {{"A", KEY_UP},      {"B", KEY_DOWN},         {"C", KEY_RIGHT},        {"D", KEY_LEFT},
                {"H", KEY_HOME},    {"F", KEY_END},          {"1~", KEY_HOME},        {"4~", KEY_END},
                {"2~", KEY_INSERT}, {"1;5D", KEY_CTRL_LEFT}, {"1;5C", KEY_CTRL_RIGHT}};
    for (const auto& [ending, key] : keys)
        if (!sequence.empty() && sequence.substr(1) == ending)
            return {Keystroke{key}};
    return {};
}
