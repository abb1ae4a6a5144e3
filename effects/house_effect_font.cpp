// House fonts through the effects.
#include <utility>

#include "effects/effect_font.h"
#include "fontfiles/formats/byte_io.h"
#include "fontfiles/formats/house_font.h"
#include "platform/console.h"
#include "platform/memory.h"

namespace {

// Indexed by the header's version, so it needs a name for each version that OpenHouseFont lets
// through.
constexpr std::string_view VERSION_NAMES[] = {"QWPZ", "MX", "FX", "TOSH/LQ", "LASER"};
constexpr int WIDEST_LEFT_MARGIN = 50;

class HouseEffectFont : public EffectFont {
public:
    // The layout comes from input_, not from the moved parameter, so input_ has to stay declared
    // before layout_.
    HouseEffectFont(Bytes file, HouseFontFile input)
        : file_(std::move(file)), input_(std::move(input)), layout_(HouseBandLayout(input_.header.version)) {}

    void PrintDescription() const override {
        Print("Kestrevon font file version : %s.\n", VERSION_NAMES[input_.header.version]);
        Print("%s %s\n", "FONT COMMENTARY: ", input_.header.commentary);
    }

    FontRoom Room() const override {
        const BandExtents bands = TableBandExtents(input_.table);
        const int margin = 4 * (bands.highest - bands.lowest) + 4;
        // An entry without a bitmap has no lowest band to speak of.
        const CharEntry& descender = input_.table['p'];
        const int lowestBand = descender.HasBitmap() ? descender.LowestBand() : 0;
        // The margin is dropped, not clamped, when it is too wide: a span of 11 bands gives 48
        // columns, one of 12 gives 52 and so 0. The height runs from the top of 'A' to the bottom
        // of 'p': 3 bands and a lowest band of -1 make 4 bands.
        return {.leftMargin = margin >= 0 && margin <= WIDEST_LEFT_MARGIN ? margin : 0,
                .spareColumns = 6,
                .height = layout_.Height() * (input_.table['A'].bands - lowestBand)};
    }

    std::optional<PlacedChar> LoadChar(int code) const override {
        if (!input_.table[code].Defined())
            return std::nullopt;
        return ReadHouseChar(file_, input_, code);
    }

    // Bitmaps are appended in the order of the calls, while entries are filed by code. A character
    // that cannot be banded leaves both untouched.
    bool WriteEffectChar(int code, const PlacedChar& character) override {
        const auto banded = CharToBands(character, layout_);
        if (!banded)
            return false;
        table_[code] = banded->entry;
        ByteWriter(data_).Put(banded->data);
        return true;
    }

    std::optional<Bytes> Finish() override {
        HouseHeader header = input_.header;
        // The characters were banded in layout_, so the header must give its number of passes.
        header.passes = layout_.passes;
        header.blankTop = header.blankBottom = 0;
        Bytes output;
        WriteHouseHeader(output, header, table_);
        ByteWriter(output).Put(data_);
        return output;
    }

private:
    Bytes file_;
    HouseFontFile input_;
    BandLayout layout_;

    // The output so far.
    CharTable table_{};
    Bytes data_;
};

}  // namespace

std::unique_ptr<EffectFont> OpenHouseFont(Bytes file) {
    if (!MemoryGranted(sizeof(CharTable))) {
        ConsoleWrite(Stream::Error, NO_ROOM_FOR_FONT_SET);
        return nullptr;
    }
    auto input = ReadHouseHeader(file);
    // This also keeps the version within VERSION_NAMES.
    if (!input || input->header.version > HOUSE_VERSION_LASER) {
        Print("Error:  Bad Kestrevon font file.\n");
        return nullptr;
    }
    return std::make_unique<HouseEffectFont>(std::move(file), std::move(*input));
}
