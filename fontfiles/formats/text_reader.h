// The words and numbers of the editor's text files: the printer profile and the edit files.
#pragma once

#include <string>
#include <string_view>

// After an error it stays where it is and reads nothing more, so a whole file can be read first and checked once.
class TextReader {
public:
    explicit TextReader(std::string_view text) : rest_(text) {}

    explicit operator bool() const { return error_.empty(); }
    // The first error's message.
    std::string_view Error() const { return error_; }
    std::string_view Rest() const { return rest_; }
    void Fail(std::string_view message);

    void SkipBlanks();
    // Takes the next character other than a blank when it is that one.
    bool MatchChar(char c);
    // Up to white space or one of the given characters.
    std::string_view ReadWord(std::string_view stops);
    // A word, or a text in quotes in which two quotes stand for one. A ';' that follows directly is taken too.
    std::string ReadProfileToken();
    // Decimal. Hexadecimal letters may follow the digits and mean nothing.
    int ReadNumber();

private:
    std::string ReadQuoted();
    bool Take(char c);

    std::string_view rest_, error_;
};
