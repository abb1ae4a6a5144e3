// HP soft fonts through the effects.
#include <algorithm>
#include <utility>

#include "effects/effect_font.h"
#include "effects/soft_header.h"
#include "fontfiles/formats/soft_char.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "platform/names.h"

namespace {

// Prints what is wrong with a damaged or unsupported file. A font without characters is refused
// too, but with no message here, so the caller's general one is all that the user sees.
bool Usable(const SoftFontFile& font) {
    switch (font.fault) {
    case SoftFontFault::NoHeader: PrintError("Not a proper Soft font file\n"); return false;
    case SoftFontFault::Damaged:
        Print("Can't get widths\n");
        Print("Ftell = %lx\n", font.faultPosition);
        return false;
    case SoftFontFault::Unsupported: Print("The characters are not plain bitmaps (format 4, class 1)\n"); return false;
    case SoftFontFault::None: break;
    }
    const auto& [extraBytes, trailingBytes] = font.header.extras;
    if (!MemoryGranted(extraBytes.size() + trailingBytes.size())) {
        Print("Memory allocation error for Font header\n");
        return false;
    }
    return font.CharCount() > 0;
}

std::optional<SoftFontFile> ReadUsableFont(ByteView file) {
    // When a code occurs twice, its first character counts.
    SoftFontFile font = ReadSoftFont(file, RepeatedCode::KeepFirst);
    if (!Usable(font)) {
        Print("Error:  Bad HP soft font file.");
        return std::nullopt;
    }
    // Extra descriptor bytes are passed on as part of the trailing text.
    font.header.size = SOFT_DESCRIPTOR_SIZE;
    return font;
}

class SoftEffectFont : public EffectFont {
public:
    // pitch_ is read from input_ after the move, which relies on the order of the members. The
    // header goes into output_ at once, so that WriteEffectChar can append characters behind it;
    // Finish overwrites it with the final one.
    SoftEffectFont(SoftFontFile input, std::string inputName, std::string outputName)
        : input_(std::move(input)),
          inputName_(std::move(inputName)),
          outputName_(std::move(outputName)),
          pitch_(input_.header.pitch) {
        WriteSoftHeader(output_, input_.header);
    }

    void PrintDescription() const override {
        std::string commentary = input_.header.extras.trailingBytes;
        // Keeps printable ASCII only, since the trailing bytes can hold anything.
        std::erase_if(commentary, [](char c) { return c < ' ' || c > '~'; });
        Print("FONT COMMENTARY: %s\n", commentary);
    }

    FontRoom Room() const override {
        return {.leftMargin = input_.header.cellWidth / 4, .spareColumns = 8, .height = input_.header.cellHeight};
    }

    std::optional<PlacedChar> LoadChar(int code) const override {
        const auto& soft = input_.chars[code];
        std::optional<PlacedChar> character;
        if (soft && !soft->raster.Empty())
            character = UprightChar(*soft);
        // The space exists even when the file has no block for it. Its advance comes from the
        // pitch, which is in quarter dots: 120 gives 30 dots.
        if (code == SPACE_CODE) {
            character = character.value_or(PlacedChar{});
            character->advance = input_.header.pitch / QUARTERS_PER_DOT;
        }
        return character;
    }

    bool WriteEffectChar(int code, const PlacedChar& character) override {
        // A blank space needs no block: its advance is kept as the pitch, which Finish puts into
        // the header. A space that has gained dots is written like other characters.
        if (code == SPACE_CODE && character.dots.Empty()) {
            pitch_ = QUARTERS_PER_DOT * character.advance;
            return true;
        }
        const int orientation = input_.header.orientation;
        const SoftChar soft = character.dots.Empty() ? BlankSoftChar(character.advance, orientation)
                                                     : MakeSoftChar(character, orientation, WidthRule::SeriesII);
        // Tested before writing, so that a refused character leaves no partial block in the
        // output.
        if (!FitsSoftDescriptor(soft))
            return false;
        WriteSoftChar(output_, code, soft);
        return true;
    }

    std::optional<Bytes> Finish() override {
        // Reads the output back, so that the metrics are taken from the characters as written.
        // This fails when no character was written.
        auto written = ReadUsableFont(output_);
        if (!written)
            return std::nullopt;
        written->header.pitch = pitch_;
        RecomputeSoftMetrics(*written);
        ApplyOutputName(written->header, inputName_, outputName_);

        // None of this changes the header's length.
        Bytes header;
        WriteSoftHeader(header, written->header);
        std::ranges::copy(header, output_.begin());
        // Moves the output away, so this has to be the last call on the font.
        return std::move(output_);
    }

private:
    SoftFontFile input_;
    std::string inputName_, outputName_;
    int pitch_;
    Bytes output_;
};

}  // namespace

std::unique_ptr<EffectFont> OpenSoftFont(ByteView file, const std::string& inputName, const std::string& outputName) {
    // Asks for the two sizes in turn; the number reported tells which one was refused.
    for (const auto& [place, size] : {std::pair(1, sizeof(SoftFontHeader)), {2, sizeof(SoftCharDescriptor)}}) {
        if (!MemoryGranted(size)) {
            ReportOutOfMemory(place);
            return nullptr;
        }
    }
    auto input = ReadUsableFont(file);
    if (!input)
        return nullptr;
    // The comparison leaves 0 for portrait and 1 for any other orientation.
    input->header.orientation = input->header.orientation != ORIENTATION_PORTRAIT;
    return std::make_unique<SoftEffectFont>(std::move(*input), FileNamePart(inputName), FileNamePart(outputName));
}
