#include "platform/format.h"

#include <cstdio>

namespace formatting {
namespace {

template <class T>
void AppendPrinted(std::string& out, const std::string& conversion, T value) {
    const size_t start = out.size();
    const size_t length = std::snprintf(nullptr, 0, conversion.c_str(), value);
    out.resize(start + length);
    std::snprintf(out.data() + start, length + 1, conversion.c_str(), value);
}

void Append(std::string& out, std::string modifiers, char letter, const FormatArgument& argument) {
    std::erase(modifiers, 'l');
    const auto* text = std::get_if<std::string_view>(&argument);
    if (text && modifiers.empty())
        out += *text;
    else if (text)
        AppendPrinted(out, '%' + modifiers + letter, std::string(*text).c_str());
    else if (const auto* real = std::get_if<double>(&argument))
        AppendPrinted(out, '%' + modifiers + letter, *real);
    else if (letter == 'c')
        AppendPrinted(out, '%' + modifiers + letter, static_cast<int>(std::get<long long>(argument)));
    else
        AppendPrinted(out, '%' + modifiers + "ll" + letter, std::get<long long>(argument));
}

}  // namespace

std::string Expand(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string out;
    size_t used = 0;
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%' || format[++at] == '%') {
            out += format[at];
            continue;
        }
        const size_t letter = format.find_first_not_of(MODIFIERS, at);
        Append(out, std::string(format.substr(at, letter - at)), format[letter], arguments[used++]);
        at = letter;
    }
    return out;
}

}  // namespace formatting
