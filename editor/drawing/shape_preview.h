// The rubber band of a drawing tool.
#pragma once

#include <span>
#include <vector>

#include "editor/windows/edit_window.h"

// Inverts the cells of a shape, each once however often the shape touches it. It remembers which they are, so it
// always takes away exactly what it has drawn, at the latest when it ends. The window must not be redrawn until then.
class [[nodiscard]] ShapePreview {
public:
    explicit ShapePreview(const EditWindow& window) : window_(window) {}
    ~ShapePreview() { Show({}); }
    ShapePreview(const ShapePreview&) = delete;
    ShapePreview& operator=(const ShapePreview&) = delete;

    // In place of the shape shown so far.
    void Show(std::span<const Point> pixels);

private:
    const EditWindow& window_;
    std::vector<Point> cells_;  // their corners on the screen, in reading order
};
