// The point sizes wanted of a typeface, as the user types and sees them: " 10 12.5 18:24". Sizes are tenths of a point.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Each value is the character between the ends of a range.
enum class Notation : char { Plain = ' ', Standard = ':', Integer = '-' };

inline constexpr std::array<int, 28> StandardSizes{30,  40,  50,  60,  70,  80,  90,  100, 110, 120,
                                                   140, 160, 180, 200, 220, 240, 280, 320, 360, 400,
                                                   440, 480, 520, 560, 600, 640, 680, 720};
constexpr size_t MOST_SIZES = 255;
constexpr int STRIP_CELL_WIDTH = 4;

struct SizeText {
    Notation notation = Notation::Standard;  // the one preferred; the terms use it where their sizes allow
    std::string terms;                       // each with a blank in front

    std::string Line() const { return std::string{static_cast<char>(notation), ' '} + terms; }
};

// The sizes in the order of the text. A range with ':' stands for the standard sizes in it, one with '-' for the whole
// points up to 72.
std::vector<int> ParseSizes(std::string_view terms);
// Three or more neighbours in the notation's table become a range.
std::string FormatSizes(std::span<const int> sizes, Notation notation);

// That of the first range.
Notation SizeNotation(std::string_view terms);
// Rewrites the terms in the next of plain, ':' and '-' that suits their sizes.
void CycleNotation(std::string& terms);
// Prefers the next notation.
void NextNotation(SizeText& text);

enum class SizeChange { Delete, Insert };

// The text keeps its notation. False when there is nothing to change, or no room for another size.
bool ChangeSize(int size, SizeText& text, SizeChange change);

std::string StandardSizeStrip();
