#include "textimage/text.h"

#include "installer/generator/map_file.h"
#include "platform/files.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr int HIGHEST_ID = 6500;

int TakeCharacter(std::string_view& text) {
    const uint8_t character = text.front();
    text.remove_prefix(1);
    return character;
}

int TakeDigits(std::string_view& text, int base, int most) {
    const std::string_view digits = std::string_view("0123456789abcdef").substr(0, base);
    int value = 0;
    for (; most > 0 && !text.empty() && digits.find(ToLower(text.front())) != std::string_view::npos; --most)
        value = value * base + static_cast<int>(digits.find(ToLower(static_cast<char>(TakeCharacter(text)))));
    return value;
}

bool AtEnd(std::string_view text) { return text.empty() || text.front() == '\0'; }

// Takes what follows a backslash; none when that means nothing.
std::optional<int> TakeEscape(std::string_view& text) {
    if (IsDigit(text.front()))
        return TakeDigits(text, 10, 3);
    switch (ToLower(static_cast<char>(TakeCharacter(text)))) {
    case '\'': return '\'';
    case '\\': return '\\';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'x': return TakeDigits(text, 16, 2);
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<int> TextNext(std::string_view& text) {
    while (!AtEnd(text)) {
        if (const int code = TakeCharacter(text); code != '\\')
            return code;
        // A backslash at the end ends the text, whatever lies beyond the NUL.
        if (AtEnd(text))
            return std::nullopt;
        if (const auto code = TakeEscape(text))
            return code;
    }
    return std::nullopt;
}

std::vector<int> TextCodes(std::string_view text) {
    std::vector<int> codes;
    while (const auto code = TextNext(text))
        codes.push_back(*code);
    return codes;
}

std::optional<std::string> ReadTextLine(std::string_view fileName) {
    const auto text = ReadTextFile(fileName);
    if (!text)
        return std::nullopt;
    std::string line = text->substr(0, std::min(text->find('\n'), LONGEST_TEXT - 1) + 1);
    if (!line.empty() && static_cast<uint8_t>(line.back()) < ' ')
        line.pop_back();
    return line;
}

std::optional<std::string> ResolveText(std::string_view given) {
    return given.starts_with('@') ? ReadTextLine(DosName(given.substr(1))) : std::string(given);
}

void ReadTranslationMap(std::string_view fileText, TranslationMap& map) {
    for (const auto [code, id] : ParseMapFile(fileText).pairs)
        map.slots[code] = id;
}

bool LoadTranslationMap(TranslationMap& map, std::string_view name) {
    if (map.Loaded() && name == map.name)
        return true;
    map = {};
    const auto fileText = ReadTextFile(name);
    if (!fileText)
        return false;
    map.name = name;
    ReadTranslationMap(*fileText, map);
    return true;
}

int MapCode(const TranslationMap& map, int code) {
    if (code < 0 || code >= std::ssize(map.slots))
        return 0;
    const int id = map.slots[code];
    return id >= 1 && id <= HIGHEST_ID ? id : code;
}

CharSetFile CharSetOfText(const TranslationMap& map, std::string_view text) {
    CharSetFile slots{};
    for (const int code : TextCodes(text))
        if (code < MAP_CODES)
            slots[code] = static_cast<uint16_t>(MapCode(map, code));
    return slots;
}
