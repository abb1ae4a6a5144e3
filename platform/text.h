// Small operations on ASCII text, independent of the host's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(int c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

std::string LowercaseString(std::string_view text);
std::string UppercaseString(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

std::string_view Trimmed(std::string_view text);

// The pieces between separators, empty ones included; a separator at the very end starts no further piece.
std::vector<std::string> Split(std::string_view text, char separator);

// These read as scanf does: white space, a sign, digits. They drop what they read from the front of the text, and
// leave the text alone when no number begins there, or when it runs on beyond 400 characters. An integer too large for
// its type saturates.
std::optional<int> TakeInteger(std::string_view& text, int base = 10);
std::optional<double> TakeReal(std::string_view& text);
// The next run of characters other than white space; empty at the end of the text.
std::string_view TakeWord(std::string_view& text);

// The number with which a text begins.
inline std::optional<int> LeadingInteger(std::string_view text, int base = 10) { return TakeInteger(text, base); }
inline std::optional<double> LeadingReal(std::string_view text) { return TakeReal(text); }
