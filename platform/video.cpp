/*
 * Models the memory and palette of a PC graphics card in one static record. Setting a mode clears
 * the memory; callers then write through the spans or with WriteDot. CaptureFrame turns the result
 * into one byte per pixel with an RGB palette, and DrawMousePointer draws on such a frame, not on
 * the card's memory. The adapter is read from the environment at each question and decides what is
 * reported, not which modes can be set.
 */
#include "platform/video.h"

#include <bit>
#include <cstring>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/text.h"

namespace {

// The order counts: IbmVideoBios accepts everything up to EgaMono, and GetVideoMode reports
// monochrome text from Hercules on.
enum class Adapter { Vga, Ega, EgaMono, Cga, Hercules, Mda };

struct Layout {
    Size size;
    int banks;  // 0 for planes
};

constexpr std::array<uint8_t, 16> STANDARD_PALETTE = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                      0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// On a monochrome monitor plane 0 lights a pixel and plane 2 brightens it.
constexpr std::array<uint8_t, 16> MONO_PALETTE = {0x00, 0x07, 0x00, 0x07, 0x38, 0x3F, 0x38, 0x3F,
                                                  0x00, 0x07, 0x00, 0x07, 0x38, 0x3F, 0x38, 0x3F};
// The colour of a set pixel in the banked modes, and the bits that the mouse pointer inverts.
constexpr uint8_t LIT = 15;

struct {
    int mode = 0;
    std::optional<Layout> layout;  // none in a text mode
    std::array<uint8_t, 16> palette{};
    // Room for 480 rows, the tallest layout; lower modes use the front part.
    std::array<std::array<uint8_t, PLANE_BYTES_PER_ROW * 480>, PLANE_COUNT> planes{};
    // Four banks serve the Hercules layout, and CGA uses the first two.
    std::array<uint8_t, 4 * BANK_STRIDE> interleaved{};
} video;

Adapter InstalledAdapter() {
    const std::pair<std::string_view, Adapter> names[] = {{"ega", Adapter::Ega},
                                                          {"ega-mono", Adapter::EgaMono},
                                                          {"cga", Adapter::Cga},
                                                          {"hercules", Adapter::Hercules},
                                                          {"mda", Adapter::Mda}};
    const std::string wanted = Setting("KV_ADAPTER").value_or("");
    for (const auto& [name, adapter] : names)
        if (EqualsIgnoringCase(name, wanted))
            return adapter;
    // An unset or unknown name counts as a VGA.
    return Adapter::Vga;
}

std::optional<Layout> LayoutOfMode(int mode) {
    switch (mode) {
    case MODE_CGA: return Layout{{640, 200}, 2};
    case MODE_EGA_200: return Layout{{640, 200}, 0};
    case MODE_EGA_MONO:
    case MODE_EGA_350: return Layout{{640, 350}, 0};
    case MODE_VGA: return Layout{{640, 480}, 0};
    // Any other mode is taken for text: it has no layout, so dots are ignored and captured frames
    // are empty.
    default: return std::nullopt;
    }
}

void EnterMode(int mode, std::optional<Layout> layout) {
    video.mode = mode;
    video.layout = layout;
    video.palette = mode == MODE_EGA_MONO ? MONO_PALETTE : STANDARD_PALETTE;
    video.planes = {};
    video.interleaved = {};
    // Called last, when the record already describes the new mode.
    CurrentHost().VideoModeChanged();
}

// Bits 0 to 2 give blue, green and red two thirds of full strength, and bits 3 to 5 add the last
// third. 0x14 sets bit 2 for red and bit 4 for green, which makes 0xAA5500.
uint32_t RgbOfRegister(int value) {
    const auto level = [value](int bit) { return 0xAA * (value >> bit & 1) + 0x55 * (value >> (bit + 3) & 1); };
    return level(2) << 16 | level(1) << 8 | level(0);
}

// The eight bits of a byte as eight bytes of 0 or 1, the leftmost pixel first in memory.
constexpr auto SPREAD = [] {
    std::array<uint64_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        std::array<uint8_t, 8> pixels{};
        for (int x = 0; x < 8; ++x)
            pixels[x] = byte >> (7 - x) & 1;
        // The cast keeps the order in memory, so copying the number back out puts the leftmost
        // pixel first whatever the host's byte order.
        table[byte] = std::bit_cast<uint64_t>(pixels);
    }
    return table;
}();

// Rows are dealt out to the banks in turn. With four banks and 90 bytes to a row, row 5 lies in
// bank 1 as its second row, at BANK_STRIDE + 90. Multiplying by LIT turns each byte of 1 into 15
// with no carry into its neighbour.
uint64_t EightPixels(const Layout& layout, int column, int y) {
    const int bytesPerRow = layout.size.width / 8;
    if (layout.banks > 0)
        return LIT *
               SPREAD[video.interleaved[y % layout.banks * BANK_STRIDE + y / layout.banks * bytesPerRow + column]];
    uint64_t pixels = 0;
    // Shifting by the plane's number turns each 1 into that plane's bit of the colour.
    for (int plane = 0; plane < PLANE_COUNT; ++plane)
        pixels |= SPREAD[video.planes[plane][y * bytesPerRow + column]] << plane;
    return pixels;
}

}  // namespace

int DisplayCombination() { return InstalledAdapter() == Adapter::Vga ? 8 : 0; }

bool IbmVideoBios() { return InstalledAdapter() <= Adapter::EgaMono; }

EgaInformation EgaInfo() {
    const bool mono = InstalledAdapter() == Adapter::EgaMono;
    return {.mono = mono, .memory = 3, .switches = mono ? 11 : 9};
}

bool HerculesPresent() { return InstalledAdapter() == Adapter::Hercules; }

int GetVideoMode() {
    if (video.layout)
        return video.mode;
    // A monochrome EGA reports colour text: in monochrome text it would be taken for a card that has no graphics.
    return InstalledAdapter() >= Adapter::Hercules ? MODE_MONO_TEXT : MODE_COLOUR_TEXT;
}

void SetVideoMode(int mode) { EnterMode(mode, LayoutOfMode(mode)); }

ByteSpan HerculesGraphicsOn(int page) {
    // The number kept here is what GetVideoMode reports while the graphics are on.
    EnterMode(page == 1 ? 5 : 6, Layout{{720, 348}, 4});
    // The span views static memory, so it stays valid through later mode changes, which only clear
    // the contents.
    return video.interleaved;
}

void HerculesTextMode(int mode) { EnterMode(mode, std::nullopt); }

ByteSpan VideoPlane(int plane) { return video.planes[plane]; }

ByteSpan InterleavedMemory() { return video.interleaved; }

void SetPaletteRegisters(const std::array<uint8_t, 16>& registers) { video.palette = registers; }

void WriteDot(Point at, int colour) {
    if (!video.layout || video.layout->banks > 0 || !RectAt({}, video.layout->size).Contains(at))
        return;
    // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1.
    const int bit = 0x80 >> at.x % 8;
    for (int plane = 0; plane < PLANE_COUNT; ++plane) {
        // EightPixels takes a row to be an eighth of the width in bytes, so PLANE_BYTES_PER_ROW
        // must agree with the width of the plane modes.
        uint8_t& byte = video.planes[plane][at.y * PLANE_BYTES_PER_ROW + at.x / 8];
        // Planes whose colour bit is 0 are cleared, so the new colour replaces the old one instead
        // of mixing with it.
        byte = colour >> plane & 1 ? byte | bit : byte & ~bit;
    }
}

std::optional<Size> GraphicsSize() { return video.layout ? std::optional(video.layout->size) : std::nullopt; }

Frame CaptureFrame() {
    if (!video.layout)
        return {};
    const Layout layout = *video.layout;
    Frame frame{layout.size, Bytes(layout.size.width * layout.size.height)};
    // The pixels stay palette indices; only these 16 entries are turned into RGB.
    std::transform(video.palette.begin(), video.palette.end(), frame.palette.begin(), RgbOfRegister);
    uint8_t* out = frame.pixels.data();
    for (int y = 0; y < layout.size.height; ++y) {
        for (int column = 0; column < layout.size.width / 8; ++column, out += 8) {
            const uint64_t pixels = EightPixels(layout, column, y);
            std::memcpy(out, &pixels, 8);
        }
    }
    return frame;
}

void DrawMousePointer(Frame& frame) {
    const PointerShape* shape = VisibleMouseShape();
    if (!shape)
        return;
    const Point corner = MousePosition() - shape->hotSpot;
    // The pointer may hang over an edge. The intersection keeps both the frame and the mask
    // indices within range.
    const Rect seen = Intersection(RectAt(corner, {16, 16}), RectAt({}, frame.size));
    for (int y = seen.y0; y <= seen.y1; ++y) {
        for (int x = seen.x0; x <= seen.x1; ++x) {
            // The leftmost column of a mask is its highest bit.
            const int bit = 0x8000 >> (x - corner.x);
            uint8_t& pixel = frame.pixels[y * frame.size.width + x];
            // A clear AND bit blackens the pixel, then a set XOR bit inverts it. Clear and set
            // give 15, set and clear leave the pixel alone, and both set turn colour 1 into 14.
            if (!(shape->andMask[y - corner.y] & bit))
                pixel = 0;
            if (shape->xorMask[y - corner.y] & bit)
                pixel ^= LIT;
        }
    }
}
