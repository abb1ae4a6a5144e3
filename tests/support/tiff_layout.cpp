/*
 * Walks the first directory of a TIFF file and names the odd offsets it finds.
 */
#include "tests/support/tiff_layout.h"

#include "fontfiles/formats/byte_io.h"
#include "platform/format.h"

namespace {

// Of one value of each type: BYTE, ASCII, SHORT, LONG, RATIONAL. Other types are not written here.
size_t TypeBytes(int type) {
    constexpr size_t BYTES[] = {0, 1, 1, 2, 4, 8};
    // Another type counts as 0 bytes, so its entry is passed over below.
    return type > 0 && type <= 5 ? BYTES[type] : 0;
}

}  // namespace

std::vector<std::string> OffWordBoundaries(ByteView tiff) {
    std::vector<std::string> places;
    ByteReader in(tiff);
    in.Seek(4);
    const uint32_t directory = in.U32();
    if (directory % 2 != 0)
        places.push_back(Format("directory %u", directory));
    in.Seek(directory);
    for (int entries = in.U16(); entries > 0 && in; --entries) {
        const int tag = in.U16(), type = in.U16();
        const uint32_t count = in.U32(), value = in.U32();
        // Two SHORTs fill the 4 bytes of the entry itself; three take 6, and then value is an
        // offset.
        if (TypeBytes(type) * count > 4 && value % 2 != 0)
            places.push_back(Format("tag %d at %u", tag, value));
    }
    // The loop stops quietly when the reader fails, so a cut file is reported here.
    if (!in)
        places.push_back("directory cut short");
    return places;
}
