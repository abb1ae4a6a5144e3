// One-bit TIFF files: the two layouts that the toolkit writes, and a reader of the first image of any such file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fontfiles/formats/packbits.h"
#include "platform/bytes.h"
#include "platform/geometry.h"

// Width and height are stored in 16 bits.
constexpr int TIFF_LARGEST_SIDE = 0xFFFF;
// A TIFF holds at least one dot, so an image with nothing in it is written as one blank dot, and read as no picture.
constexpr Size TIFF_BLANK_SIZE{1, 1};

// Which bit of a byte holds its leftmost dot. The toolkit's own rows always have it in the highest.
enum class TiffFillOrder : uint32_t { HighBitFirst = 1, LowBitFirst = 2 };

// A number of dots per unit, as a fraction.
struct TiffRational {
    uint32_t numerator = 300, denominator = 1;
    bool operator==(const TiffRational&) const = default;
};
enum class TiffResolutionUnit : uint16_t { None = 1, Inch, Centimetre };

// Across and down. By default the printer's, which the toolkit writes unless a picture came with its own.
struct TiffResolution {
    TiffRational x, y;
    TiffResolutionUnit unit = TiffResolutionUnit::Inch;
    bool operator==(const TiffResolution&) const = default;
};

// The two entries beyond fill order and resolution that change how the rows are shown: whether a 0 bit is black, and
// which corner of the page the first row and column belong to (1 is the top left, 3 the bottom right, and so on).
struct TiffShown {
    bool blackIsZero = false;
    uint16_t orientation = 1;
    bool operator==(const TiffShown&) const = default;
};

// The uncompressed layout is this header and then the packed rows as they are, in the given fill order. The
// description may be empty. The usual fill order and orientation are not written down, so the header is the same as it
// always was. With blackIsZero the rows are written inverted.
Bytes TiffWriteHeader(Size size, std::string_view description, TiffFillOrder fillOrder = TiffFillOrder::HighBitFirst,
                      const TiffResolution& resolution = {}, const TiffShown& shown = {});
// Turns the bytes of an uncompressed row from one fill order into the other, both ways: the reader calls it on what it
// takes from the file, and a writer on what it puts there. In a packed file the order is that of the packed bytes.
void TiffTurnFillOrder(TiffFillOrder fillOrder, ByteSpan row);

// The PackBits layout is TiffBegin, then every row through PackBitsRow, then TiffWriteIfd. A writer that cannot know
// beforehand where the rows will end writes TiffBegin(TiffDirectoryOffset(strips)) again over the first one.
constexpr uint32_t TIFF_BEGIN_BYTES = 8;

struct TiffStrips {
    int rowsPerStrip = 0;
    std::vector<uint32_t> offsets;  // in the file, of each strip's first row
    uint32_t end = 0;               // of the last row, which is where TiffWriteIfd's bytes go
};

Bytes TiffBegin(uint32_t directoryOffset);
// A directory begins on a word boundary, so a pad byte may lie between the rows and it.
uint32_t TiffDirectoryOffset(const TiffStrips& strips);
Bytes TiffWriteIfd(Size size, std::string_view description, const TiffStrips& strips);

enum class TiffStatus { Readable, NotTiff, NoStrips, SeparatePlanes, NotOneBit, UnknownCompression };
enum class TiffCompression : uint32_t { None = 1, WordPadded = 32771, PackBits = 32773 };

// An open TIFF. It borrows the file's bytes.
struct TiffInfo {
    TiffStatus status = TiffStatus::NotTiff;
    Size size;
    std::string description;
    TiffResolution resolution;  // the file's when it gives a sound one for both sides
    uint16_t orientation = 1;
    bool morePages = false;  // a further directory, or images of its own below this one
    uint16_t unkeptTag = 0;  // the first entry that changes how the image is shown and that no writer here keeps

    ByteView file;
    uint32_t bitsPerSample = 1, samplesPerPixel = 1, planarConfiguration = 1, photometric = 0;
    TiffCompression compression = TiffCompression::None;
    TiffFillOrder fillOrder = TiffFillOrder::HighBitFirst;
    uint32_t rowsPerStrip = TIFF_LARGEST_SIDE;
    std::vector<uint32_t> stripOffsets;

    PackBitsReader unpacker;
    int nextRow = 0;  // the one that the unpacker stands before
};

TiffInfo TiffOpen(ByteView file);
// Whether the rows of a TIFF that opened are ink and paper, one sample of one bit to a dot. A palette of two colours,
// or a bit for each of three colours, opens too, but has no row that can be read.
bool TiffIsBilevel(const TiffInfo& info);
// Whether TiffReadRow reads every row of such a TIFF. One that is cut short, or whose strips lie beyond its end, opens
// all the same, since its directory is whole.
bool TiffRowsIntact(const TiffInfo& info);
// The name of an entry that TiffInfo gives as unkept, such as "XPosition".
std::string_view TiffUnkeptTagName(uint16_t tag);

// Fills a row of BytesForDots(width) bytes, in which 1 is ink and the padding is as the file has it. False when the
// row cannot be decoded. Reading from the top down is the quick way.
[[nodiscard]] bool TiffReadRow(TiffInfo& info, int y, ByteSpan row);
