/*
 * Asks for characters and turns what is typed or pressed into codes. AskChar is the core: it
 * repeats the question until there is a usable code or the user leaves it, and lets the right
 * button pick another font first. A character from such a font is merged into the working font,
 * and its open buffer reloaded, before the answer is returned. The range prompts put two such
 * questions one after the other.
 */
#include "editor/characters/char_prompts.h"

#include "editor/characters/buffer_table.h"
#include "editor/font/load_font.h"
#include "editor/font/merge.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/prompts.h"
#include "framework/system/parsing.h"
#include "platform/text.h"

namespace {

constexpr size_t LONGEST_ENTRY = 9;

std::string BuildCharPrompt(const CharQuestion& question) {
    std::string text = Format("/d2/l1%s/l0\n/d4 ", question.prompt);
    if (!question.byDefault)
        text += "(No default)";
    else if (question.showDefault && IsLetter(*question.byDefault))
        text += Format("(Default %c%c%c)", '"', *question.byDefault, '"');
    else if (question.showDefault)
        text += Format("(Default %d)", *question.byDefault);
    if (question.otherFont)
        text += "\n/d4 [R]/l5Read character from other font";
    return text;
}

Answer<int> AskCode(const CharQuestion& question) {
    // The right button has two possible meanings but one permission here. AskCodeAndFont sorts
    // them out by the otherFont flag.
    const Allowed allowed{.empty = question.byDefault.has_value(),
                          .left = question.allowLeft,
                          .right = question.allowRight || question.otherFont};
    std::string text = BuildCharPrompt(question);
    for (;;) {
        const Answer<std::string> entry = PromptText(text, LONGEST_ENTRY, allowed, "Enter a character");
        if (entry.code == EV_DEFAULT && question.byDefault)
            return {.value = *question.byDefault};
        if (!entry.Entered())
            return {entry.code};
        if (const auto code = ParseCharCode(entry.value, question.base))
            return {.value = *code};
        // The error replaces the question in later rounds, but the permissions stay, so an empty
        // entry still takes the default.
        text = "That was an illegal entry for a character.  Try again or abort.";
    }
}

// Asks only when an open buffer has unsaved changes, because the reload in AskChar would drop
// them.
bool MayOverwrite(int code) {
    const EditBuffer* open = FindEditBuffer(code);
    return !open || !open->modified ||
           AskYesNo(Format(
               "You would be overwriting changes done to %d by reading in character from other font.  Is this OK?",
               code));
}

// The source is the font that the user chose to read from, if any.
Answer<int> AskCodeAndFont(const CharQuestion& question, std::optional<FontSource>& source) {
    const auto dialog = BeginDialog();
    for (;;) {
        const Answer<int> answer = AskCode(question);
        if (answer.code == EV_RIGHT && question.otherFont) {
            source = OpenFontFile("Enter font to read character from", std::nullopt, "nul");
            if (!source)
                return {EV_ABORT};
            // A format of None means no other font after all, and the character is taken from the
            // working font again.
            if (source->format == FontFormat::None)
                source.reset();
        } else if (!answer.Entered() || !source || MayOverwrite(answer.value)) {
            // Reached with a usable code, or when there is none to use. If the user refuses to
            // overwrite, the loop asks for another character, and the chosen font is kept.
            return answer;
        }
    }
}

}  // namespace

Answer<int> AskChar(const CharQuestion& question) {
    std::optional<FontSource> source;
    const Answer<int> answer = AskCodeAndFont(question, source);
    if (!answer.Entered() || !source)
        return answer;
    if (!MergeFontRange(*source, {answer.value, answer.value}, 0))
        return {EV_ABORT};
    // Must follow the merge, because the buffer is read anew from the working font.
    ReloadEditBuffers(answer.value, answer.value);
    return answer;
}

std::optional<CharRange> AskCharRange(FormatText<const char*> prompt, std::optional<int> byDefault) {
    const auto dialog = BeginDialog();
    const auto promptFor = [&](const char* end) { return Format(prompt, end); };
    const Answer<int> first =
        AskChar({.prompt = promptFor("first") + (byDefault ? "\n/d4[R] Default character only\n" : ""),
                 .byDefault = byDefault,
                 .allowRight = byDefault.has_value()});
    // The right button is offered only with a default, and gives a range of that single character.
    if (first.code == EV_RIGHT && byDefault)
        return CharRange{*byDefault, *byDefault};
    if (!first.Entered())
        return std::nullopt;
    return AskRangeEnd(promptFor("last"), first.value);
}

std::optional<CharRange> AskRangeEnd(std::string prompt, int first) {
    for (;;) {
        // The first character is the default, so an empty entry gives a range of one. After a
        // first of 65, an entry of 60 is refused and 65 is accepted.
        const Answer<int> last = AskChar({.prompt = prompt, .byDefault = first, .base = first});
        if (!last.Entered())
            return std::nullopt;
        if (last.value >= first)
            return CharRange{first, last.value};
        prompt = "/cILLEGAL ENTRY/c\n\nLast character entered must be same or after first character";
    }
}
