#include "framework/dialogs/progress.h"

#include "framework/dialogs/box_canvas.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/raster/raster_draw.h"
#include "framework/system/nested_guards.h"
#include "platform/format.h"
#include "platform/input.h"

namespace {

constexpr size_t COUNTER_DIGITS = 4;
constexpr int LARGEST_COUNT = 9999;

std::optional<Point> counterPosition;

}  // namespace

ScopeGuard ProgressOpen(std::string_view text, std::string_view message, std::string_view counterTemplate) {
    DialogBox& box = MainDialogBox();
    auto dialog = BeginDialog(box);
    DialogSetContents(text, message, box);

    std::string line(counterTemplate);
    Point counter = DialogInputOrigin(box);
    if (const size_t star = line.find('*'); star != std::string::npos) {
        line.replace(star, 1, COUNTER_DIGITS, ' ');
        counter.x += TextWidth(star);
    }
    DialogWriteInputLine(line, box);
    ShowProgress();
    return NestedGuards(std::move(dialog), ScopedValue(counterPosition, counter));
}

void ProgressUpdate(int count) {
    if (!counterPosition)
        return;
    DrawInputText(RectAt(*counterPosition, {TextWidth(COUNTER_DIGITS), CHAR_CELL}), *counterPosition,
                  Format("%4d", std::clamp(count, 0, LARGEST_COUNT)));
    ShowProgress();
}
