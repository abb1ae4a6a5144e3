/*
 * Changes, compares and cuts up text, with case and white space judged by the header's ASCII
 * tests. The Take functions move the front of the caller's view past what they read, so repeated
 * calls walk along a line. Both number readers go through TakeNumber, which works on copies and
 * moves that view only on success.
 */
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

void SkipSpace(std::string_view& text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
}

// Runs one of the C library's converters, which need a terminated string, on the first word of the text.
template <class T, class Convert>
std::optional<T> TakeNumber(std::string_view& text, Convert convert) {
    // Bounds the copy made for the converter, since a word may be as long as the whole text.
    constexpr size_t LONGEST_NUMBER = 400;
    std::string_view rest = text;
    SkipSpace(rest);
    std::string_view front = rest.substr(0, LONGEST_NUMBER);
    const std::string word(TakeWord(front));
    char* end = nullptr;
    const T value = convert(word.c_str(), &end);
    // A number that runs on past the cut would be read as two.
    const bool cut =
        end == word.c_str() + LONGEST_NUMBER && rest.size() > LONGEST_NUMBER && !IsSpace(rest[LONGEST_NUMBER]);
    // A converter that finds no number leaves `end` at the start of the word.
    if (end == word.c_str() || cut)
        return std::nullopt;
    // Only the number is dropped, not its whole word: "12,5" read as an integer leaves ",5".
    text = rest.substr(end - word.c_str());
    return value;
}

}  // namespace

std::string LowercaseString(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), ToLower);
    return result;
}

std::string UppercaseString(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), ToUpper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal finds texts of different lengths unequal and reads past neither.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

std::string_view Trimmed(std::string_view text) {
    SkipSpace(text);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t start = 0; start < text.size();) {
        // The last piece has no separator after it and runs to the end. "a;;b" gives "a", "" and
        // "b"; "a;" gives just "a", and an empty text gives nothing.
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<int> TakeInteger(std::string_view& text, int base) {
    return TakeNumber<int>(text, [base](const char* word, char** end) {
        // strtoll saturates at the limits of long long, and the clamp then narrows to int:
        // "3000000000" gives INT_MAX.
        return static_cast<int>(std::clamp<long long>(std::strtoll(word, end, base), INT_MIN, INT_MAX));
    });
}

std::optional<double> TakeReal(std::string_view& text) { return TakeNumber<double>(text, std::strtod); }

std::string_view TakeWord(std::string_view& text) {
    SkipSpace(text);
    // The word is a view into the caller's characters and lasts no longer than they do.
    const std::string_view word = text.substr(0, std::find_if(text.begin(), text.end(), IsSpace) - text.begin());
    text.remove_prefix(word.size());
    return word;
}
