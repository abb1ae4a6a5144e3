#include "installer/converter/converter.h"

#include <algorithm>

#include "installer/converter/conversion.h"
#include "platform/console.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

constexpr std::string_view VERSION = "1.6";

// Asks for a name that the command line left out. Words typed beyond it answer the next question.
void AskIfMissing(std::string& name, std::string_view question, std::string& typedAhead) {
    if (!name.empty())
        return;
    ConsoleWrite(Stream::Output, question);
    while (Trimmed(typedAhead).empty()) {
        const auto line = ReadConsoleLine();
        if (!line)
            return;
        typedAhead = *line;
    }
    std::string_view rest = typedAhead;
    name = DosName(TakeWord(rest));
    typedAhead = std::string(rest);
}

GeneratorFont OpenInput(const std::string& name) {
    auto font = BitmapFontOpen(name);
    if (!font) {
        Print("Error: Unable to open input file: %s\n", name);
        ExitProgram(1);
    }
    return std::move(*font);
}

File CreateOutput(const std::string& name) {
    File output(name, OpenMode::Replace);
    if (!output) {
        Print("\nError: Unable to open output file: %s\n", name);
        ExitProgram(1);
    }
    return output;
}

CodeTable LoadCodeTable(const std::string& mapName) {
    if (mapName.empty())
        return IdentityCodeTable();
    const auto map = ReadMapFile(mapName);
    if (!map) {
        Print("\nError: Unable to open map file: %s\n", mapName);
        ExitProgram(1);
    }
    if (map->numberTooLong) {
        Print("\nError: Map file holds a number too long to read: %s\n", mapName);
        ExitProgram(1);
    }
    // A map that ends before its first pair would make a font without a character.
    const CodeTable table = CodeTableOfMap(*map);
    if (std::ranges::count(table.ids, NOT_WANTED) == MAP_CODES) {
        Print("\nError: Map file gives no character: %s\n", mapName);
        ExitProgram(1);
    }
    return table;
}

void Announce(const ConverterOptions& options, const GeneratorFont& font) {
    if (options.installerMode)
        Print("PHASE.TWO\n");
    else
        Print("\n%s\n", font.name);
    if (options.metricsListing) {
        Print("Cell size  = %d\n", font.metrics.cellSize);
        Print("Below base = %d\n", font.metrics.belowBase);
        Print("Total characters = %d\n", font.glyphs.size());
    }
}

// With its kern file, when that could be written, as one: a font and its kern file change together or not at all.
bool WriteFont(const Conversion& conversion, File& output, std::optional<File>& kernFile) {
    const bool house = conversion.options.outputType == OutputType::House;
    if (!(house ? WriteHouseOutput : WriteSoftOutput)(conversion, output))
        return false;
    if (kernFile && *kernFile) {
        const auto failed = CommitTogether(output, *kernFile);
        if (!failed)
            return true;
        if (*failed == kernFile->Name())
            Print("\nError: Unable to write output kern file : %s\n", *failed);
        else
            Print("\nError: Unable to write output file: %s\n", *failed);
        return false;
    }
    if (output.Commit())
        return true;
    Print("\nError: Unable to write output file: %s\n", output.Name());
    return false;
}

// The font is made even without its kern file, but an old font that stays keeps its old kern file too.
bool ConvertFont(const Conversion& conversion, File& output) {
    Announce(conversion.options, conversion.font);
    std::optional<File> kernFile;
    if (conversion.options.kernFile && conversion.font.kernPairs.empty())
        PrintError("Warning: Unable to generate requested kern file.\n");
    else if (conversion.options.kernFile)
        kernFile = WriteKernFile(conversion);

    // One that could not be opened or filled has said so.
    const bool kernFileMade = !kernFile || *kernFile;
    if (!WriteFont(conversion, output, kernFile)) {
        Print("Warning: Output file not completed.\n");
        return false;
    }
    return kernFileMade;
}

}  // namespace

int ConverterMain(const Arguments& arguments) {
    if (arguments.empty()) {
        Print("\nUsage: [-svim] OTIXFILE infile outfile mapfile\n");
        return 0;
    }
    Conversion conversion{ParseConverterArguments(arguments)};
    ConverterOptions& options = conversion.options;
    if (!options.installerMode)
        Print("\nOTIXFILE: Kestrevon File Conversion Program.  Version %s\n", VERSION);

    // Nothing is asked for or opened under flags that are refused.
    if (const auto refusal = RefusedOption(options)) {
        Print("\nError: %s\n", *refusal);
        return 1;
    }
    std::string typedAhead;
    AskIfMissing(options.inputName, "Enter input file name>>", typedAhead);
    conversion.font = OpenInput(options.inputName);
    AskIfMissing(options.outputName, "Enter output file name>>", typedAhead);
    File output = CreateOutput(options.outputName);
    conversion.codes = LoadCodeTable(options.mapName);
    InterpretOutputName(options);
    // An old font is better than one without a character.
    if (!WritesACharacter(conversion)) {
        Print("\nError: Input font has none of the characters wanted: %s\n", options.inputName);
        return 1;
    }
    return ConvertFont(conversion, output) ? 0 : 1;
}
