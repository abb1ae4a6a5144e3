// The video adapter that KV_ADAPTER names: what it answers, its modes and its memory.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/bytes.h"
#include "platform/geometry.h"

constexpr int MODE_COLOUR_TEXT = 0x03;
constexpr int MODE_CGA = 0x06;  // 640 x 200, two interleaved banks
constexpr int MODE_MONO_TEXT = 0x07;
constexpr int MODE_EGA_200 = 0x0E;   // 640 x 200, planes
constexpr int MODE_EGA_MONO = 0x0F;  // 640 x 350, planes
constexpr int MODE_EGA_350 = 0x10;   // 640 x 350, planes
constexpr int MODE_VGA = 0x12;       // 640 x 480, planes

constexpr int PLANE_COUNT = 4;
constexpr int PLANE_BYTES_PER_ROW = 80;
constexpr int BANK_STRIDE = 8192;

struct EgaInformation {
    bool mono;
    int memory;  // 0 is 64 KB, 3 is 256 KB
    int switches;
};

// 8 for a VGA with a colour display; 0 for adapters that cannot tell.
int DisplayCombination();
bool IbmVideoBios();
EgaInformation EgaInfo();
bool HerculesPresent();

int GetVideoMode();
// Clears the video memory and loads the standard palette.
void SetVideoMode(int mode);
// 720 x 348 in four interleaved banks; gives the memory of the page shown.
ByteSpan HerculesGraphicsOn(int page);
void HerculesTextMode(int mode);

// Bit n of a pixel's colour lies in plane n, bit 7 of a byte leftmost.
ByteSpan VideoPlane(int plane);
// The memory of the CGA or Hercules mode; a set bit is lit.
ByteSpan InterleavedMemory();
// Each register is six bits: from bit 0 the dim blue, green and red, then the bright ones.
void SetPaletteRegisters(const std::array<uint8_t, 16>& registers);
// Planar modes only.
void WriteDot(Point at, int colour);

// What the monitor shows, for hosts.
struct Frame {
    Size size;
    Bytes pixels;                        // colour numbers, row after row
    std::array<uint32_t, 16> palette{};  // 0xRRGGBB

    bool operator==(const Frame&) const = default;
    uint8_t At(Point p) const { return pixels[p.y * size.width + p.x]; }
};

// None in a text mode.
std::optional<Size> GraphicsSize();
// The video memory alone; empty in a text mode.
Frame CaptureFrame();
// Lays the mouse driver's pointer over a frame.
void DrawMousePointer(Frame& frame);
