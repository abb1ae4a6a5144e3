/*
 * Cuts lines from text, reads character codes, fills in name templates and asks for a key on the
 * console.
 */
#include "framework/system/parsing.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/text.h"

namespace {

constexpr size_t LONGEST_CODE = 4;

// Needs at least one key. "yn" gives " (y or n)", and "abc" gives " (one of: a,b,c)".
std::string KeyList(std::string_view keys) {
    if (keys.size() == 2)
        return Format(" (%c or %c)", keys[0], keys[1]);
    std::string list = Format(" (one of: %c", keys[0]);
    for (const char key : keys.substr(1))
        list += Format(",%c", key);
    return list + ")";
}

}  // namespace

TextLine ReadLine(std::string_view& contents) {
    // Also removes the LF that the previous call left behind from a CR LF pair.
    contents.remove_prefix(std::min(contents.find_first_not_of("\r\n"), contents.size()));
    const size_t end = std::min(contents.find_first_of("\r\n\x1A"), contents.size());
    TextLine line{std::string(contents.substr(0, end)), end == contents.size() || contents[end] == '\x1A'};
    // From "ab\r\n" the first call gives "ab", not last; the second finds nothing more and gives
    // an empty last line. After ^Z the rest is dropped.
    contents.remove_prefix(line.last ? contents.size() : end + 1);
    return line;
}

std::optional<int> ParseCharCode(std::string_view text, std::optional<int> base) {
    // A lone digit is a character too: "7" gives 55, not 7.
    if (text.size() == 1)
        return static_cast<uint8_t>(text[0]);
    if (text.empty() || text.size() > LONGEST_CODE)
        return std::nullopt;
    const char suffix = ToLower(text.back());
    const auto number = suffix == 'x' ? LeadingInteger(text.substr(0, text.size() - 1), 16) : LeadingInteger(text);
    if (!number)
        return std::nullopt;
    // "41x" gives 65, and "5r" with base 32 gives 37; "300" fails the range check below.
    const int code = *number + (suffix == 'r' ? base.value_or(0) : 0);
    return code >= 0 && code <= UINT8_MAX ? std::optional(code) : std::nullopt;
}

std::string ExpandNumberTemplate(std::string_view nameTemplate, int number) {
    std::string name;
    for (const char c : nameTemplate)
        name += c == '*' ? std::to_string(number) : std::string(1, c);
    return name;
}

int AskChoiceKey(std::string_view question, std::string_view keys) {
    for (;;) {
        Print("%s%s >", question, KeyList(keys));
        const int key = ReadConsoleKey();
        if (key == KEY_ESC) {
            Print("\n");
            return key;
        }
        Print("%c\n", key);
        // Compared in lower case, so the keys passed in must be lower case to match.
        if (const char lower = ToLower(static_cast<char>(key)); keys.find(lower) != std::string_view::npos)
            return lower;
        Print("\aTry again\n");
    }
}
