/*
 * Splits a text into words, quoted texts and numbers by cutting them off the front of `rest_`. The
 * public readers skip blanks first and do nothing once an error is set, so callers may check for
 * it at the end.
 */
#include "fontfiles/formats/text_reader.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr std::string_view BLANKS = "\t\n\r ";
constexpr std::string_view NUMBER_CHARACTERS = "0123456789ABCDEFabcdef";
constexpr size_t LONGEST_NUMBER = 20;
// The end-of-file character isn't a blank: it stops words and quoted texts and is itself never
// skipped.
constexpr char QUOTE = '"', END_OF_FILE = '\x1A';

}  // namespace

// Only the view is kept, so the message must outlive the reader.
void TextReader::Fail(std::string_view message) {
    if (*this)
        error_ = message;
}

bool TextReader::Take(char c) {
    const bool found = *this && rest_.starts_with(c);
    rest_.remove_prefix(found ? 1 : 0);
    return found;
}

void TextReader::SkipBlanks() {
    // When only blanks are left the search gives `npos`, which the minimum turns into all that
    // remains.
    if (*this)
        rest_.remove_prefix(std::min(rest_.find_first_not_of(BLANKS), rest_.size()));
}

bool TextReader::MatchChar(char c) {
    SkipBlanks();
    return Take(c);
}

// The stop stays unread: from ` abc;d` with `;` as a stop comes `abc`, and `;d` remains. The word
// is a view into the text and may be empty.
std::string_view TextReader::ReadWord(std::string_view stops) {
    if (!*this)
        return {};
    SkipBlanks();
    const std::string_view word = rest_.substr(0, rest_.find_first_of(Format("%s%s%c", BLANKS, stops, END_OF_FILE)));
    rest_.remove_prefix(word.size());
    return word;
}

// Starts after the opening quote. `a""b"` gives `a"b`: the first quote is followed by another and
// stands for itself, the last isn't and ends the text.
std::string TextReader::ReadQuoted() {
    std::string text;
    while (!rest_.empty() && rest_.front() != END_OF_FILE) {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        if (c == QUOTE && !Take(QUOTE))
            return text;
        text += c;
    }
    Fail("Unexpected end-of-file");
    return text;
}

std::string TextReader::ReadProfileToken() {
    std::string token = MatchChar(QUOTE) ? ReadQuoted() : std::string(ReadWord(";"));
    Take(';');
    return token;
}

int TextReader::ReadNumber() {
    if (!*this)
        return 0;
    // Blanks are skipped before the sign but not after it, so `- 5` is an error.
    const int sign = MatchChar('-') ? -1 : 1;
    const std::string_view digits = rest_.substr(0, rest_.find_first_not_of(NUMBER_CHARACTERS));
    // `digits` remains valid, as only the view `rest_` moves on.
    rest_.remove_prefix(std::min(digits.size(), LONGEST_NUMBER + 1));
    const auto number = LeadingInteger(digits);
    if (digits.size() > LONGEST_NUMBER)
        Fail("Number is too long");
    else if (!number)
        Fail("Expecting an integer");
    return *this ? sign * number.value_or(0) : 0;
}
