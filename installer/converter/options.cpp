#include "installer/converter/options.h"

#include <algorithm>
#include <utility>

#include "fontfiles/formats/house_font.h"
#include "platform/console.h"
#include "platform/format.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr size_t LONGEST_SYMBOL_SET_CODE = 3;
// In a name such as TR120RPN.USP.
constexpr size_t SOFT_FONT_STEM = 8, TYPEFACE_CODE_LENGTH = 2, STYLE_LETTER_AT = 5;

// The letters k, m and n may stand together in one argument; s and v take the rest of it as their value.
void ReadFlags(std::string_view letters, ConverterOptions& options) {
    while (!letters.empty()) {
        const char letter = letters.front();
        letters.remove_prefix(1);
        switch (ToLower(letter)) {
        case 'k': options.kernFile = true; break;
        case 'm': options.metricsListing = true; break;
        case 'n': options.installerMode = true; break;
        case 's': options.symbolSetCode = std::exchange(letters, {}); break;
        case 'v':
            // A bare -v keeps the default. Only a single digit is a version; RefusedOption names anything else.
            if (!letters.empty()) {
                options.versionTyped = std::exchange(letters, {});
                options.version = options.versionTyped.size() == 1 ? options.versionTyped[0] - '0' : -1;
            }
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
        return Format("The version of -v must be a digit from 0 to %d, not '%s'.", HOUSE_VERSION_LASER,
                      options.versionTyped);
    // A house font has no symbol set and does not read the code, but one that is no code may hold other flags' letters.
    const std::string& code = options.symbolSetCode;
    if (code.empty())
        return std::nullopt;
    const bool digits = code.size() >= 2 && code.size() <= LONGEST_SYMBOL_SET_CODE &&
                        std::all_of(code.begin(), code.end() - 1, [](char c) { return IsDigit(c); });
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
