// Letting the user span a box of pixels in a window.
#pragma once

#include <optional>
#include <string_view>

#include "editor/windows/edit_window.h"

// Ordered and inside the bitmap; none when the user gives up. The name is the hint's title.
std::optional<Rect> PickRange(EditWindow& window, std::string_view name);

// Inverts the outline on the screen, so a second call takes it away. The corners may come in any order.
void DrawRangeOutline(Rect range, const EditWindow& window);

// The outline of an ordered range, on the screen while it lives. Nothing else may be drawn under it meanwhile.
class [[nodiscard]] RangeOutline {
public:
    RangeOutline(Rect range, const EditWindow& window) : range_(range), window_(window) {
        DrawRangeOutline(range_, window_);
    }
    ~RangeOutline() { DrawRangeOutline(range_, window_); }
    RangeOutline(const RangeOutline&) = delete;
    RangeOutline& operator=(const RangeOutline&) = delete;

    void MoveTo(Rect range);

private:
    Rect range_;
    const EditWindow& window_;
};
