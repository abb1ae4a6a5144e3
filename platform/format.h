// printf-style formatting into a string. The format must be a constant and is checked against its arguments while
// compiling, so a name from outside can never be taken for one.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

using FormatArgument = std::variant<long long, double, std::string_view>;

namespace formatting {

constexpr std::string_view MODIFIERS = "-+ #0123456789.l";

template <class T>
constexpr std::string_view CONVERSIONS = std::is_floating_point_v<T>                  ? "feg"
                                         : std::is_integral_v<T> || std::is_enum_v<T> ? "duxXc"
                                                                                      : "s";

// Never defined: reaching it is what stops the compiler.
void FormatDoesNotMatchItsArguments();

template <class T>
FormatArgument ToArgument(const T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<long long>(value);
    else
        return std::string_view(value);
}

template <class... Args>
struct Checked {
    template <std::convertible_to<std::string_view> Text>
    consteval Checked(const Text& format) : text(format) {
        const std::string_view allowed[] = {CONVERSIONS<Args>..., ""};
        size_t used = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            if (text[at] != '%' || text[++at] == '%')
                continue;
            at = text.find_first_not_of(MODIFIERS, at);
            if (allowed[used++].find(text[at]) == std::string_view::npos)
                FormatDoesNotMatchItsArguments();
        }
        if (used != sizeof...(Args))
            FormatDoesNotMatchItsArguments();
    }

    std::string_view text;
};

std::string Expand(std::string_view format, std::span<const FormatArgument> arguments);

}  // namespace formatting

template <class... Args>
using FormatText = formatting::Checked<std::type_identity_t<Args>...>;

// %s takes any kind of string; %d, %u, %x and %c any integer or enumerator; %f, %e and %g any real.
template <class... Args>
std::string Format(FormatText<Args...> format, const Args&... arguments) {
    const FormatArgument list[] = {formatting::ToArgument(arguments)..., FormatArgument()};
    return formatting::Expand(format.text, list);
}
