/*
 * Checks and quotes text for batch lines; BatchName does not check, so SafeInBatchLine must come
 * first.
 */
#include "installer/generator/batch_names.h"

#include <algorithm>

bool SafeInBatchLine(std::string_view text) {
    // Taking unsigned char keeps bytes from 0x80 up from counting as negative, and so as control
    // characters.
    return std::ranges::none_of(
        text, [](unsigned char c) { return c < ' ' || c == '>' || c == '<' || c == '|' || c == '"'; });
}

std::string BatchName(std::string_view name) {
    return name.find(' ') == std::string_view::npos ? std::string(name) : '"' + std::string(name) + '"';
}
