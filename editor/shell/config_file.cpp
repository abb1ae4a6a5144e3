/*
 * Turns the configuration text into a ConfigFile and back. The first five lines that are not blank
 * are told apart by position, and each must open with its keyword to count. After them come an
 * optional font file, an optional font path and then the window lines, in that order. The parser
 * starts from the values it was given and replaces what the lines validly set, and ConfigText has
 * to write in the order that the parser expects.
 */
#include "editor/shell/config_file.h"

#include "framework/system/parsing.h"
#include "platform/format.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

// A code of this or more in a WINDOW line counts from the default character.
constexpr int RELATIVE_CODES = 2000;

// What follows the keyword; none when the line begins otherwise.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view keyword) {
    for (std::string_view word; !(word = TakeWord(keyword)).empty();)
        if (TakeWord(line) != word)
            return std::nullopt;
    return Trimmed(line);
}

std::vector<int> NumbersOf(std::string_view line, std::string_view keyword) {
    std::vector<int> numbers;
    std::string_view rest = ValueOf(line, keyword).value_or("");
    // Held to 16 bits, so that later sums cannot overflow an int: 8 * size[0] is at most 8 * 32767
    // = 262136.
    while (const auto number = TakeInteger(rest))
        numbers.push_back(std::clamp(*number, INT16_MIN, INT16_MAX));
    return numbers;
}

std::optional<int> NumberOf(std::string_view line, std::string_view keyword, std::initializer_list<int> allowed) {
    const std::vector<int> numbers = NumbersOf(line, keyword);
    if (numbers.empty() || std::ranges::find(allowed, numbers[0]) == allowed.end())
        return std::nullopt;
    return numbers[0];
}

bool IsCode(int number) { return number >= 0 && number < CHAR_CODES; }

// Needs at least five lines, which ParseConfig makes sure of by padding.
void ParseFixedLines(std::span<const std::string> lines, ConfigFile& config) {
    if (const auto code = NumbersOf(lines[0], "DEF CHAR"); !code.empty() && IsCode(code[0]))
        config.defaultChar = code[0];
    if (const auto type = NumberOf(lines[1], "IMAGE DEF", {5, 6, 7}))
        config.imageType = static_cast<ImageType>(*type);
    if (const auto format = NumberOf(lines[2], "FONT DEF", {1, 2, 3, 1000}))
        config.fontFormat = static_cast<FontFormat>(*format);
    // The width is in bytes of eight dots: DEF BITMAP 4 40 asks for 32 by 40 dots. Both numbers
    // must be in range, or neither is taken.
    const std::vector<int> size = NumbersOf(lines[3], "DEF BITMAP");
    if (size.size() >= 2 && size[0] > 0 && 8 * size[0] <= LARGEST_BITMAP.width && size[1] > 0 &&
        size[1] <= LARGEST_BITMAP.height)
        config.bitmapSize = {8 * size[0], size[1]};
    // HELP 0 switches help off; no line can switch it on when the given config has it off.
    config.help = config.help && !NumberOf(lines[4], "HELP", {0});
}

std::optional<WindowSetup> ParseWindow(std::string_view line, int defaultChar) {
    const std::vector<int> n = NumbersOf(line, "WINDOW");
    if (n.size() < 5)
        return std::nullopt;
    // A number that is not itself a code is counted from the default character: with 65 as the
    // default, 2003 gives 65 + 2003 - 2000 = 68. A result out of range falls back to the default.
    const int code = IsCode(n[4]) ? n[4] : defaultChar + n[4] - RELATIVE_CODES;
    WindowSetup window{.outer = {n[0], n[1], n[2], n[3]},
                       .code = IsCode(code) ? code : defaultChar,
                       .guidelines = n.size() > 7 && n[7] != 0};
    if (n.size() > 5) {
        // A single zoom number serves both directions. A zoom that is not allowed stays unset, and
        // the window is fitted instead.
        const Zoom zoom{n[5], n.size() > 6 ? n[6] : n[5]};
        if (ZoomAllowed(zoom))
            window.zoom = zoom;
    }
    return window;
}

}  // namespace

ParsedConfig ParseConfig(std::string_view text, ConfigFile config) {
    constexpr size_t FIXED_LINES = 5;
    std::vector<std::string> lines;
    for (bool last = false; !last;) {
        const TextLine line = ReadLine(text);
        last = line.last;
        if (!Trimmed(line.text).empty())
            lines.push_back(line.text);
    }
    const bool complete = lines.size() >= FIXED_LINES;
    // What a cut file does say is taken; the lines that it lacks read as malformed.
    lines.resize(std::max(lines.size(), FIXED_LINES));
    ParseFixedLines(lines, config);

    size_t next = FIXED_LINES;
    const auto takeName = [&](std::string_view keyword) {
        const auto name = next < lines.size() ? ValueOf(lines[next], keyword) : std::nullopt;
        // Moves on only when the keyword matched, so a missing FONT FILE leaves the same line to
        // be tried as FONT PATH.
        next += name.has_value();
        return DosName(name.value_or(""));
    };
    config.fontFile = takeName("FONT FILE");
    config.fontPath = takeName("FONT PATH");
    config.windows.clear();
    for (; next < lines.size(); ++next) {
        const auto window = ParseWindow(lines[next], config.defaultChar);
        if (!window)
            break;
        config.windows.push_back(*window);
    }
    return {config, complete};
}

std::string ConfigText(const ConfigFile& config) {
    // The width goes out in bytes, the unit that ParseFixedLines multiplies by 8.
    std::string text = Format("DEF CHAR %d\n\rIMAGE DEF %d\n\rFONT DEF %d\n\rDEF BITMAP %d %d\n\rHELP %d\n\r",
                              config.defaultChar, config.imageType, config.fontFormat,
                              BytesForDots(config.bitmapSize.width), config.bitmapSize.height, config.help);
    if (!config.fontFile.empty())
        text += Format("FONT FILE %s\n\r", config.fontFile);
    if (!config.fontPath.empty())
        text += Format("FONT PATH %s\n\r", config.fontPath);
    for (const auto& [outer, code, zoom, guidelines] : config.windows)
        text += Format("WINDOW %d %d %d %d %d %d %d %d\n\r", outer.x0, outer.x1, outer.y0, outer.y1, code,
                       zoom.value_or(Zoom{}).x, zoom.value_or(Zoom{}).y, guidelines);
    return text;
}
