/*
 * Draws marked-up text into an area, page by page. NextMarkupToken cuts one token at a time off
 * the front of the text, and Typesetter moves its pen and draws accordingly. The longest word is
 * asked for anew before each token, because a margin token changes it. Drawing stops at the end,
 * at a page break or at a token that lies too low, and the unread rest tells the caller where the
 * next page starts.
 */
#include "framework/dialogs/markup.h"

#include <algorithm>

#include "framework/dialogs/box_canvas.h"
#include "framework/input/pointer.h"
#include "framework/raster/raster_draw.h"

namespace {

enum class TokenType { Word, Spaces, Centred, RightAligned, NewLine, Down, Margin, PageBreak, End, Ignored };

struct Token {
    TokenType type;
    std::string text;
    int amount = 0;
};

// Takes what stands before the position, which may be npos.
std::string TakeUpTo(std::string_view& rest, size_t end) {
    std::string taken(rest.substr(0, end));
    // Goes by what was really taken, since the end may lie beyond the text.
    rest.remove_prefix(taken.size());
    return taken;
}

// NUL at the end of the text.
char TakeChar(std::string_view& rest) { return TakeUpTo(rest, 1)[0]; }

std::string TakeCentredRun(std::string_view& rest) {
    std::string run;
    while (char c = TakeChar(rest)) {
        if (c == '/') {
            // Any other character after a slash is kept without it, so "a//b" inside the run gives
            // "a/b". A run that is never closed ends with the text.
            c = TakeChar(rest);
            if (c == 'c' || c == '\0')
                break;
        }
        run += c;
    }
    return run;
}

// Takes a single character. A missing one, or one that sorts before '0', gives 0; there is no
// upper limit, so ':' gives 10.
int TakeAmount(std::string_view& rest) { return std::max(TakeChar(rest) - '0', 0); }

Token TakeEscape(std::string_view& rest) {
    switch (const char c = TakeChar(rest)) {
    case '/':
    case '"': return {TokenType::Word, std::string(1, c)};
    case 'c': return {TokenType::Centred, TakeCentredRun(rest)};
    // The newline stays in the text and becomes the next token, which ends the line.
    case 'r': return {TokenType::RightAligned, TakeUpTo(rest, rest.find('\n'))};
    case 'd': return {TokenType::Down, "", TakeAmount(rest)};
    case 'l': return {TokenType::Margin, "", TakeAmount(rest)};
    case 's': return {TokenType::PageBreak};
    case 'e': return {TokenType::End};
    default: return {TokenType::Ignored};
    }
}

// A word that no line could hold comes in pieces of the longest length.
Token NextMarkupToken(std::string_view& rest, size_t longestWord) {
    if (rest.empty())
        return {TokenType::End};
    if (rest.front() == ' ')
        return {TokenType::Spaces, TakeUpTo(rest, rest.find_first_not_of(' '))};
    // With a longest word of 5, "abcdefgh" comes as "abcde" and "fgh". The length is zero only
    // when a newline, a carriage return or a slash comes first, and the switch below deals with
    // those.
    if (const size_t length = std::min(rest.substr(0, longestWord).find_first_of(" \n\r/"), longestWord))
        return {TokenType::Word, TakeUpTo(rest, length)};
    switch (TakeChar(rest)) {
    case '\n': return {TokenType::NewLine};
    case '/': return TakeEscape(rest);
    default: return {TokenType::Ignored};
    }
}

class Typesetter {
public:
    Typesetter(Rect area, BoxCanvas canvas) : area_(area), canvas_(canvas), pen_{area.x0, area.y0}, margin_(area.x0) {}

    // At least 1 even in a very narrow area: with 0, NextMarkupToken would find no word and drop
    // the character.
    size_t LongestWord() const { return std::max<size_t>(RoomFrom(margin_), 1); }

    // False when the token lies below the area.
    bool Set(const Token& token) {
        switch (token.type) {
        case TokenType::Word: return DrawMarkupWord(token.text);
        case TokenType::Spaces: return Put(token.text);
        case TokenType::Centred: return Centre(token.text);
        case TokenType::RightAligned:
            pen_.x = std::max(area_.x1 - TextWidth(token.text.size()) - 1, area_.x0);
            return DrawRun(token.text);
        case TokenType::NewLine: pen_ = {area_.x0, pen_.y + CHAR_CELL}; break;
        case TokenType::Down: pen_ = {margin_, pen_.y + token.amount}; break;
        case TokenType::Margin:
            margin_ = area_.x0 + CHAR_CELL * token.amount;
            // A pen that is already beyond the new margin stays, so a margin set in mid-line takes
            // effect from the next wrap on.
            pen_.x = std::max(pen_.x, margin_);
            break;
        default: break;
        }
        return true;
    }

private:
    size_t RoomFrom(int x) const { return std::max((area_.x1 - x) / CHAR_CELL, 0); }

    bool Put(std::string_view text) {
        if (pen_.y + CHAR_CELL > area_.y1)
            return false;
        // Spaces that pass the right edge are cut and not wrapped, so a wrapped line starts with
        // its word at the margin.
        text = text.substr(0, RoomFrom(pen_.x));
        canvas_.Write(pen_, text);
        pen_.x += TextWidth(text.size());
        return true;
    }

    bool DrawMarkupWord(std::string_view word) {
        if (word.size() > RoomFrom(pen_.x))
            pen_ = {margin_, pen_.y + CHAR_CELL};
        return Put(word);
    }

    // A run that is wider than a line goes on over the next ones, as far as the area reaches.
    bool DrawRun(std::string_view run) {
        if (run.size() <= RoomFrom(pen_.x))
            return Put(run);
        if (!DrawMarkupWord(TakeUpTo(run, LongestWord())))
            return false;
        // The results are dropped on purpose. The first piece is drawn by now, and a failure would
        // hand the whole run back, to be drawn again on the next page.
        while (!run.empty())
            DrawMarkupWord(TakeUpTo(run, LongestWord()));
        return true;
    }

    bool Centre(std::string_view run) {
        // Counts whole character cells: in an area 30 wide, a run of 10 starts 10 cells in. If the
        // pen has reached that column already, the run goes one line down.
        const int spare = area_.Width() / CHAR_CELL * CHAR_CELL - TextWidth(run.size());
        const int x = area_.x0 + std::max(spare / 2, 0);
        pen_ = {x, pen_.y + (pen_.x >= x ? CHAR_CELL : 0)};
        return DrawRun(run);
    }

    Rect area_;
    BoxCanvas canvas_;
    Point pen_;
    int margin_;
};

}  // namespace

std::string EscapeMarkup(std::string_view text) {
    std::string markup;
    for (const char c : text)
        markup.append(c == '/' ? 2 : 1, c);
    return markup;
}

std::optional<std::string_view> DrawMarkupText(std::string_view text, Rect area, Raster* raster) {
    std::optional<HiddenPointer> hidden;
    if (!raster)
        hidden.emplace();
    const BoxCanvas canvas(raster);
    canvas.Clear(area);

    Typesetter typesetter(area, canvas);
    for (std::string_view rest = text.substr(0, text.find('\0'));;) {
        // Remembered before the token is taken, so that a token that did not fit is read again.
        // The view points into the caller's text, which must live as long as the result is used.
        const std::string_view fromToken = rest;
        const Token token = NextMarkupToken(rest, typesetter.LongestWord());
        if (token.type == TokenType::End)
            return std::nullopt;
        if (token.type == TokenType::PageBreak)
            return rest;
        if (!typesetter.Set(token))
            return fromToken;
    }
}
