#include "framework/dialogs/prompts.h"

#include <cstdint>

#include "framework/dialogs/box_canvas.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "platform/text.h"

namespace {

constexpr Field SIGNED_FIELD{5, 6, SignedDigitFilter};
constexpr Field UNSIGNED_FIELD{5, 6, DigitFilter};
constexpr Field DECIMAL_FIELD{9, 10, DecimalFilter};
constexpr size_t TEXT_WINDOW = 25;

struct Prompt {
    std::string_view text, message;
    std::string_view arrow = "-> ";
};

Answer<std::string> ReadField(const Prompt& prompt, const Field& field, Allowed allowed) {
    DialogBox& box = MainDialogBox();
    const auto dialog = BeginDialog(box);
    DialogSetContents(prompt.text, prompt.message, box);
    DialogWriteInputLine(prompt.arrow, box);
    return EditLine(DialogInputOrigin(box) + Point{TextWidth(prompt.arrow.size()), 0}, field, allowed);
}

Answer<int> ReadIntegerField(const Prompt& prompt, NumberKind kind, Allowed allowed) {
    const bool isSigned = kind == NumberKind::Signed;
    allowed.empty = true;
    const auto typed = ReadField(prompt, isSigned ? SIGNED_FIELD : UNSIGNED_FIELD, allowed);
    if (!typed.Entered())
        return {typed.code};
    const int value = LeadingInteger(typed.value).value_or(0);
    if (value < INT16_MIN)
        return {EV_TOO_SMALL};
    if (value > (isSigned ? INT16_MAX : UINT16_MAX))
        return {EV_TOO_LARGE};
    return {.value = value};
}

Answer<int> ReadIntegerInRange(const Prompt& prompt, NumberKind kind, Allowed allowed) {
    for (;;) {
        const Answer<int> answer = ReadIntegerField(prompt, kind, allowed);
        if (answer.code != EV_TOO_SMALL && answer.code != EV_TOO_LARGE)
            return answer;
        ShowMessage("Value entered was out of range");
    }
}

std::optional<int> UnlessAborted(const Answer<int>& answer, int byDefault) {
    return answer.Aborted() ? std::nullopt : std::optional(answer.ValueOr(byDefault));
}

std::optional<int> AskWithDefault(const NumberQuestion& question) {
    const std::string prompt = question.prompt + Format("\n/d4(default %d)", question.byDefault);
    return UnlessAborted(AskNumber(question.min, question.max, prompt, {.empty = true}, question.name),
                         question.byDefault);
}

}  // namespace

Answer<int> PromptNumber(std::string_view text, NumberKind kind, Allowed allowed) {
    return ReadIntegerInRange({text, "Enter a number"}, kind, allowed);
}

Answer<double> PromptDecimal(std::string_view text, Allowed allowed) {
    allowed.empty = true;
    const auto typed = ReadField({text, "Enter decimal number"}, DECIMAL_FIELD, allowed);
    if (!typed.Entered())
        return {typed.code};
    const auto value = LeadingReal(typed.value);
    return {value ? EV_NONE : EV_DEFAULT, value.value_or(0)};
}

Answer<Point> PromptNumberPair(std::string_view text, NumberKind kind, Point start, Allowed allowed) {
    for (const auto& [arrow, half] : {std::pair{"x -> ", &start.x}, std::pair{"y -> ", &start.y}}) {
        const Answer<int> answer = ReadIntegerInRange({text, "Enter a pair of numbers", arrow}, kind, allowed);
        if (answer.Entered())
            *half = answer.value;
        else if (answer.code != EV_DEFAULT)
            return {answer.code};
    }
    return {.value = start};
}

std::optional<Point> PromptNumberPair(std::string_view text, NumberKind kind, Point start) {
    const Answer<Point> answer = PromptNumberPair(text, kind, start, {});
    return answer.Entered() ? std::optional(answer.value) : std::nullopt;
}

Answer<std::string> PromptText(std::string_view text, size_t maxLength, Allowed allowed, std::string_view message) {
    return ReadField({text, message}, {maxLength, TEXT_WINDOW, TextFilter}, allowed);
}

Answer<int> AskNumber(int min, int max, std::string_view prompt, Allowed allowed, std::string_view name) {
    const auto dialog = BeginDialog();
    for (std::string text(prompt);;) {
        const Answer<int> answer = PromptNumber(text, NumberKind::Signed, allowed);
        if (answer.code == EV_DEFAULT && !allowed.empty)
            ErrorBeep();
        else if (answer.Entered() && (answer.value < min || answer.value > max))
            text = Format("%s must be between %d and %d.  Try entering a new number or abort.", name, min, max);
        else
            return answer;
    }
}

std::optional<std::pair<int, int>> AskNumberPair(const NumberQuestion& first, const NumberQuestion& second) {
    const auto one = AskWithDefault(first);
    const auto other = one ? AskWithDefault(second) : std::nullopt;
    return other ? std::optional(std::pair(*one, *other)) : std::nullopt;
}
