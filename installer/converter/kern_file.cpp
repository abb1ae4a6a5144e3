// Kern files (*.KRN): a substitution for each kerned pair, which moves the pen between its two characters.

#include <optional>

#include "installer/converter/conversion.h"
#include "platform/console.h"

namespace {

// Empty unless both characters are in the font. Where an id stands at several codes, the search stops as soon as it
// has seen both ids and takes the latest code of each.
std::string KernLine(const KernPair& pair, const CodeTable& codes) {
    std::optional<int> first, second;
    for (int code = 0; code < MAP_CODES; ++code) {
        if (codes.ids[code] == pair.first)
            first = code;
        if (codes.ids[code] == pair.second)
            second = code;
        if (first && second)
            return Format("%c%c=>%c\\i%dd%c\n", *first, *second, *first, pair.amount, *second);
    }
    return "";
}

// The lines that go with a map lie beside it. False when they exist but cannot be read.
bool AppendKernAppendFile(File& kernFile, const std::string& mapName) {
    const std::string name = ReplaceLastExtension(mapName, ".KRA");
    if (mapName.empty() || !FileExists(name))
        return true;
    const auto appendix = ReadFile(name);
    if (appendix)
        kernFile.Write(*appendix);
    else
        Print("\nError: Unable to read kern append file : %s\n", name);
    return appendix.has_value();
}

}  // namespace

File WriteKernFile(const Conversion& conversion) {
    const ConverterOptions& options = conversion.options;
    const auto show = [&](const std::string& text) {
        if (!options.installerMode)
            ConsoleProgress(Stream::Output, text);
    };

    File file(ReplaceLastExtension(options.outputName, ".KRN"), OpenMode::Replace);
    if (!file) {
        Print("\nError: Unable to open output kern file : %s\n", file.Name());
        return file;
    }
    show(Format("Creating kern file : %s\n", file.Name()));
    show("000 entries.\r");
    file.WriteText("=>\n");
    int index = 0;
    for (const KernPair& pair : conversion.font.kernPairs) {
        show(Format("%3d\r", index++));
        file.WriteText(KernLine(pair, conversion.codes));
    }
    if (!AppendKernAppendFile(file, options.mapName))
        return {};
    show("\n");
    return file;
}
