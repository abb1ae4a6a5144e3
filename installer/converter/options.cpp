#include "installer/converter/options.h"

#include <algorithm>

#include "fontfiles/formats/house_font.h"
#include "platform/console.h"
#include "platform/format.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr size_t LONGEST_SYMBOL_SET_CODE = 3;
// In a name such as TR120RPN.USP.
constexpr size_t SOFT_FONT_STEM = 8, TYPEFACE_CODE_LENGTH = 2, STYLE_LETTER_AT = 5;

void ReadFlags(std::string_view letters, ConverterOptions& options) {
    const auto take = [&](size_t most) {
        const std::string_view taken = letters.substr(0, most);
        letters.remove_prefix(taken.size());
        return taken;
    };
    while (!letters.empty()) {
        switch (const char letter = take(1)[0]; ToLower(letter)) {
        case 'k': options.kernFile = true; break;
        case 'm': options.metricsListing = true; break;
        case 'n': options.installerMode = true; break;
        case 's': options.symbolSetCode = take(LONGEST_SYMBOL_SET_CODE); break;
        case 'v':
            if (!letters.empty())
                options.version = take(1)[0] - '0';
            break;
        default: Print("Warning: Unknown flag: '%c'. Ignored.\n", letter);
        }
    }
}

void TakeName(const std::string& argument, ConverterOptions& options) {
    for (std::string* name : {&options.inputName, &options.outputName, &options.mapName}) {
        if (name->empty()) {
            *name = DosName(argument);
            return;
        }
    }
    Print("Warning: Extra filename: \"%s\". Ignored.\n", argument);
}

// With its dot; empty when there is none. A dot in a folder's name does not count.
std::string LastExtension(std::string_view name) {
    const std::string file = FileNamePart(name);
    return file.substr(std::min(file.rfind('.'), file.size()));
}

// A '?' stands for any one character.
bool WildcardMatch(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return x == y || x == '?' || y == '?'; });
}

}  // namespace

ConverterOptions ParseConverterArguments(const Arguments& arguments) {
    ConverterOptions options;
    for (const std::string& argument : arguments) {
        if (IsOption(argument))
            ReadFlags(std::string_view(argument).substr(1), options);
        else
            TakeName(argument, options);
    }
    return options;
}

std::optional<std::string> RefusedOption(const ConverterOptions& options) {
    if (options.version < 0 || options.version > HOUSE_VERSION_LASER)
        return Format("The version of -v must be a digit from 0 to %d.", HOUSE_VERSION_LASER);
    // A house font has no symbol set, so the code goes unread there.
    const bool soft = OutputTypeFromExtension(options.outputName).value_or(OutputType::House) != OutputType::House;
    const std::string& code = options.symbolSetCode;
    if (!soft || code.empty())
        return std::nullopt;
    const bool digits =
        code.size() >= 2 && std::all_of(code.begin(), code.end() - 1, [](char c) { return IsDigit(c); });
    if (!digits || !IsUpper(code.back()))
        return Format("The symbol set of -s must be one or two digits and a capital letter, not '%s'.", code);
    return std::nullopt;
}

void InterpretOutputName(ConverterOptions& options) {
    const auto type = OutputTypeFromExtension(options.outputName);
    if (!type)
        Print("Warning: Unable to determine output file type. Using default.\n");
    options.outputType = type.value_or(OutputType::House);

    const std::string file = UppercaseString(FileNamePart(options.outputName));
    if (options.outputType != OutputType::House && file.rfind('.') == SOFT_FONT_STEM) {
        options.typefaceCode = file.substr(0, TYPEFACE_CODE_LENGTH);
        options.styleLetter = file[STYLE_LETTER_AT];
    }
}

std::optional<OutputType> OutputTypeFromExtension(std::string_view name) {
    const std::string extension = LowercaseString(LastExtension(name));
    if (extension.empty() || extension == ".fon" || extension == ".fos")
        return OutputType::House;
    if (WildcardMatch(extension, ".??l"))
        return OutputType::HpLandscape;
    if (WildcardMatch(extension, ".??p") || WildcardMatch(extension, ".??s"))
        return OutputType::HpPortrait;
    return std::nullopt;
}

std::string ReplaceLastExtension(std::string_view name, std::string_view extension) {
    name.remove_suffix(LastExtension(name).size());
    return std::string(name).append(extension);
}
