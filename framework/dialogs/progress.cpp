#include "framework/dialogs/progress.h"

#include "framework/dialogs/box_canvas.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/raster/raster_draw.h"
#include "framework/system/nested_guards.h"
#include "platform/format.h"
#include "platform/input.h"

namespace {

constexpr size_t COUNTER_DIGITS = 4;

// A count of more digits than the template leaves room for covers what follows, and is cleared when it shrinks.
struct Counter {
    Point position;
    size_t width = COUNTER_DIGITS;  // characters, the most that have been shown
};

std::optional<Counter> counter;

}  // namespace

ScopeGuard ProgressOpen(std::string_view text, std::string_view message, std::string_view counterTemplate) {
    DialogBox& box = MainDialogBox();
    auto dialog = BeginDialog(box);
    DialogSetContents(text, message, box);

    std::string line(counterTemplate);
    Point position = DialogInputOrigin(box);
    if (const size_t star = line.find('*'); star != std::string::npos) {
        line.replace(star, 1, COUNTER_DIGITS, ' ');
        position.x += TextWidth(star);
    }
    DialogWriteInputLine(line, box);
    ShowProgress();
    return NestedGuards(std::move(dialog), ScopedValue(counter, Counter{position}));
}

void ProgressUpdate(int count) {
    if (!counter)
        return;
    const std::string digits = Format("%4d", count);
    counter->width = std::max(counter->width, digits.size());
    DrawInputText(RectAt(counter->position, {TextWidth(counter->width), CHAR_CELL}), counter->position, digits);
    ShowProgress();
}
