/*
 * Paints a palette frame onto a surface of RGB pixels by weighing the frame pixels under each
 * window pixel, first along a row and then between two rows. ChangedArea finds the part to
 * repaint, PictureArea the place for the whole picture, and PaintScaled takes both. Rectangles
 * include their last column and row, so one that ends before it starts is empty.
 */
#include "platform/scaler.h"

#include <cstring>
#include <vector>

namespace {

constexpr int WHOLE = 256;

// A window pixel covers one frame pixel, and perhaps a share (in 256ths) of the next.
struct Cover {
    int first, second, secondShare;

    bool operator==(const Cover&) const = default;
};

// Counts in units that make a frame pixel windowLength long and a window pixel frameLength long.
// From 640 to 960, window pixel 1 runs from 640 to 1280 and frame pixel 0 ends at 960, so 320 lies
// beyond and the second share is 320 * 256 / 640 = 128, one half.
Cover CoverOf(int windowPixel, int windowLength, int frameLength) {
    const int start = windowPixel * frameLength, first = start / windowLength;
    const int beyond = start + frameLength - (first + 1) * windowLength;
    if (beyond <= 0)
        return {first, first, 0};
    return {first, std::min(first + 1, frameLength - 1), beyond * WHOLE / frameLength};
}

// Red and blue go through one multiplication. The shares add up to 256, so a channel grows by at
// most eight bits, into the gap above it, and the mask then clears the fractions.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t shareOfB) {
    const auto channels = [=](uint32_t mask) {
        return ((a & mask) * (WHOLE - shareOfB) + (b & mask) * shareOfB) / WHOLE & mask;
    };
    return a == b ? a : channels(0xFF00FF) | channels(0x00FF00);
}

void ScaleRow(const Frame& frame, int y, std::span<const Cover> columns, uint32_t* out) {
    const uint8_t* row = &frame.pixels[y * frame.size.width];
    for (const Cover& column : columns)
        *out++ = Mix(frame.palette[row[column.first]], frame.palette[row[column.second]], column.secondShare);
}

}  // namespace

Rect PictureArea(Size window) {
    // A window of 1000 x 600 gives 800 x 600, placed 100 from the left. The lower limit of 1 keeps
    // the picture from vanishing in a tiny window.
    const Size size{std::max(std::min(window.width, window.height * 4 / 3), 1),
                    std::max(std::min(window.height, window.width * 3 / 4), 1)};
    return RectAt({(window.width - size.width) / 2, (window.height - size.height) / 2}, size);
}

Rect ChangedArea(const Frame& before, const Frame& after) {
    // A new palette can recolour any pixel, even where the bytes are equal.
    if (before.size != after.size || before.palette != after.palette)
        return RectAt({}, after.size);
    const int width = after.size.width;
    // Starts out empty and stays so when no row differs.
    Rect changed{width, -1, after.size.height, -1};
    for (int y = 0; y < after.size.height; ++y) {
        const uint8_t *a = &before.pixels[y * width], *b = &after.pixels[y * width];
        if (std::memcmp(a, b, width) == 0)
            continue;
        Rect row{0, width - 1, y, y};
        // memcmp has found a difference, so both scans stop within the row.
        while (a[row.x0] == b[row.x0])
            ++row.x0;
        while (a[row.x1] == b[row.x1])
            --row.x1;
        changed = Union(changed, row);
    }
    return changed;
}

Rect PaintScaled(const Frame& frame, Rect part, Surface surface, Rect picture) {
    const int width = picture.Width(), height = picture.Height();
    // The last column and row may reach one past the part, because a window pixel on the seam also
    // shows some of it. The intersection cuts this off at the picture's edge.
    const Rect area = Intersection({part.x0 * width / frame.size.width, (part.x1 + 1) * width / frame.size.width,
                                    part.y0 * height / frame.size.height, (part.y1 + 1) * height / frame.size.height},
                                   RectAt({}, {width, height}));
    std::vector<Cover> columns;
    for (int x = area.x0; x <= area.x1; ++x)
        columns.push_back(CoverOf(x, width, frame.size.width));

    std::vector<uint32_t> upper(columns.size()), lower(columns.size());
    // The frame row that `upper` holds, already scaled across; -1 for none. At double height two
    // window rows copy one frame row, which is scaled once.
    int upperRow = -1;
    for (int y = area.y0; y <= area.y1; ++y) {
        uint32_t* out = surface.pixels + (picture.y0 + y) * surface.pixelsPerRow + picture.x0 + area.x0;
        const Cover row = CoverOf(y, height, frame.size.height);
        if (row.first != upperRow)
            ScaleRow(frame, upperRow = row.first, columns, upper.data());
        if (row.secondShare == 0) {
            std::copy(upper.begin(), upper.end(), out);
            continue;
        }
        // The swap below makes this row the upper one, so upperRow names it already. The next
        // window row usually begins in it and need not scale it again.
        ScaleRow(frame, upperRow = row.second, columns, lower.data());
        for (size_t x = 0; x < columns.size(); ++x)
            out[x] = Mix(upper[x], lower[x], row.secondShare);
        upper.swap(lower);
    }
    return Shifted(area, {picture.x0, picture.y0});
}
