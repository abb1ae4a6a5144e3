// The converter's command line, and what the output name says about the font.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/program.h"

enum class OutputType { HpPortrait, HpLandscape, House };

struct ConverterOptions {
    std::string inputName, outputName, mapName;
    bool kernFile = false;
    bool metricsListing = false;
    bool installerMode = false;
    std::string symbolSetCode;
    std::string versionTyped;  // as it followed -v
    int version = 4;           // of the house format; for a soft font, 2 means Series II
    OutputType outputType = OutputType::House;
    std::string typefaceCode;
    char styleLetter = 'R';
};

// Warns of what it ignores.
ConverterOptions ParseConverterArguments(const Arguments& arguments);
// Why a flag's value would make a font that no reader takes, before the output is touched; none when all is well. The
// version must be one digit, one of the house format's, and the symbol set code, when there is one, one or two digits
// and a capital letter, even for a house font, which does not use it. Each value is the whole of what follows its
// letter.
std::optional<std::string> RefusedOption(const ConverterOptions& options);
// Sets the output type, the typeface code and the style letter.
void InterpretOutputName(ConverterOptions& options);

// None for an extension that says nothing.
std::optional<OutputType> OutputTypeFromExtension(std::string_view name);
// The extension is given with its dot.
std::string ReplaceLastExtension(std::string_view name, std::string_view extension);
