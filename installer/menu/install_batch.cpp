#include "installer/menu/install_batch.h"

#include <algorithm>
#include <utility>

#include "installer/generator/batch_names.h"
#include "installer/generator/char_set_file.h"
#include "installer/menu/font_names.h"
#include "installer/menu/questions.h"
#include "platform/files.h"
#include "platform/names.h"
#include "platform/program.h"
#include "platform/search.h"
#include "platform/text.h"

namespace {

constexpr std::string_view CHAR_SET_FILE = "PHASE.ONE", BATCH_FILE = "OTIXTMP.BAT", FONT_LIST_FILE = "OTIXFNTS.DAT",
                           JOB_FILE = "OTIXTMP.JOB", BITMAP_FILE = "otixrgx.bmp";
constexpr size_t LONGEST_SYMBOL_SET_CODE = 9;
// The generator scales the em to these dots in each direction, at 72 points to the inch.
constexpr double GENERATOR_POINTS_PER_INCH = 72, FEWEST_EM_DOTS = 1, MOST_EM_DOTS = 4000;

// The printer fonts are one pass over the typefaces, the screen fonts another.
struct Pass {
    FontKind kind;
    Resolution resolution;
    std::string converterFlags;
    bool forPrinter;
};

struct InstallBatchFile {
    InstallParameters parameters;
    std::string text, fontList;
    size_t fontNumber = 0, fontCount = 0;
    size_t fontsLeft = 0;  // those that will be made, and those that are kept

    template <class... Args>
    void Add(FormatText<Args...> format, const Args&... arguments) {
        text += Format<Args...>(format, arguments...);
    }
};

[[noreturn]] void RefuseName(std::string_view name) {
    FailInstallation(Format("Error: '%s' holds a character that cannot be used in a batch file.\n", name));
}

// Every text from outside enters a line through here.
std::string CheckedName(std::string_view name) {
    if (!SafeInBatchLine(name))
        RefuseName(name);
    return BatchName(name);
}

// The converter would read a name that begins with '-' as its flags.
std::string ConverterArgument(std::string_view name) {
    if (name.starts_with('-'))
        RefuseName(name);
    return CheckedName(name);
}

std::string ConverterFlags(FontKind kind, std::string_view versionOption, const InstallParameters& parameters) {
    const std::string& given = parameters.symbolSetCode;
    const std::string code = given.substr(0, std::min(given.find_first_of(": "), LONGEST_SYMBOL_SET_CODE));
    if (IsHouseKind(kind) || code.empty())
        return std::string(kind == FontKind::SoftScreen ? "" : versionOption);
    if (kind == FontKind::SoftScreen)
        return "-s" + CheckedName(code);
    return Format("%s -s%s", versionOption, CheckedName(code));
}

std::vector<Pass> PassesOf(const InstallParameters& parameters) {
    const OutputFormat& format = OUTPUT_FORMATS[parameters.format];
    const auto options = [&](FontKind kind) { return ConverterFlags(kind, format.versionOption, parameters); };
    std::vector<Pass> passes{{format.kind, parameters.resolution, options(format.kind), true}};
    if (parameters.screenFonts)
        passes.push_back({format.screenKind, parameters.screenResolution, options(format.screenKind), false});
    return passes;
}

bool KeepsExistingFont(InstallParameters& parameters, const std::string& name) {
    if (parameters.overwrite || !FileReadable(name))
        return false;
    if (!std::exchange(parameters.existingFilesDecided, true))
        parameters.overwrite = AskOverwrite();
    return !parameters.overwrite;
}

// "small" or "large" for a size that cannot be made. The height is held to the installer's own limits, the width to
// what the generator scales, whatever the resolution down.
std::optional<std::string_view> SizeFault(const Pass& pass, double maxEmDots, int tenths) {
    const double scaled = static_cast<double>(tenths) * pass.resolution.vdpi;
    const double across = tenths / 10.0 * pass.resolution.hdpi / GENERATOR_POINTS_PER_INCH;
    if (scaled < SMALLEST_EM_DOTS * 10 * POINTS_PER_INCH || across < FEWEST_EM_DOTS)
        return "small";
    if (scaled > maxEmDots * 10 * POINTS_PER_INCH || across > MOST_EM_DOTS || !SizeHasName(pass.kind, tenths))
        return "large";
    return std::nullopt;
}

// The generator would find no outline to make the font of. The name is one that a line may hold.
void RequireOutline(const std::string& name) {
    if (!SafeInBatchLine(name))
        RefuseName(name);
    if (!FileReadable(name))
        FailInstallation(Format("Error: Unable to read outline file '%s'.\n", name), Stream::Error);
}

void AddGeneratorLines(InstallBatchFile& batch, const Pass& pass, const TypefaceEntry& typeface, int tenths) {
    const InstallParameters& parameters = batch.parameters;
    batch.Add("echo [job1] > %s\n", JOB_FILE);
    batch.Add("echo font=%s >> %s\n", CheckedName(JoinPath(parameters.Outlines(), typeface.fileName)), JOB_FILE);
    batch.Add("echo bmapname1=%s >> %s\n", BITMAP_FILE, JOB_FILE);
    batch.Add("echo rle=1 >> %s\n", JOB_FILE);
    batch.Add("echo vdpi=%d >> %s\n", pass.resolution.vdpi, JOB_FILE);
    batch.Add("echo hdpi=%d >> %s\n", pass.resolution.hdpi, JOB_FILE);
    batch.Add("echo csd=%s >> %s\n", CHAR_SET_FILE, JOB_FILE);
    batch.Add("echo point1=%3.1f >> %s\n", tenths / 10.0, JOB_FILE);
    if (parameters.obliqueAngle != 0)
        batch.Add("echo obl_angle=%5.2f >> %s\n", parameters.obliqueAngle, JOB_FILE);
    if (parameters.kernFiles && pass.forPrinter)
        batch.Add("echo kerning=1 >> %s\n", JOB_FILE);
    batch.Add("RGX %s\n", JOB_FILE);
}

void AddConverterLines(InstallBatchFile& batch, const Pass& pass, const std::string& name) {
    const InstallParameters& parameters = batch.parameters;
    batch.Add("%s %s %s %s %s", "OTIXFILE", BITMAP_FILE, ConverterArgument(name),
              ConverterArgument(JoinPath(parameters.dataDirectory, parameters.mapName)), pass.converterFlags);
    batch.Add("%s -n\n", parameters.kernFiles && pass.forPrinter ? " -k" : "");
    batch.Add("DEL %s\n", BITMAP_FILE);
}

void AddFont(InstallBatchFile& batch, const Pass& pass, const TypefaceEntry& typeface, int tenths) {
    InstallParameters& parameters = batch.parameters;
    const std::string bareName = FontFileName(pass.kind, typeface, parameters.mapName, tenths);
    // A code from the catalogue must not turn the name into a path.
    if (bareName.find_first_of("\\/:") != std::string::npos)
        RefuseName(bareName);
    const std::string name = JoinPath(parameters.outputDirectory, bareName);

    batch.Add("ECHO File %s : Font %d of %d\n", CheckedName(name), ++batch.fontNumber, batch.fontCount);
    if (KeepsExistingFont(parameters, name)) {
        batch.Add("ECHO Output font already exists. Skipping creation.\n");
        ++batch.fontsLeft;
    } else if (const auto fault = SizeFault(pass, parameters.maxEmDots, tenths)) {
        const char* prefix = pass.forPrinter ? "" : "SCREEN ";
        batch.Add("ECHO  Skipping %sfont %s.\n", prefix, CheckedName(name));
        Print("Point size too %s for %sfont: %s.  Not creating %s.\n", *fault, prefix, name, name);
    } else {
        RequireOutline(JoinPath(parameters.Outlines(), typeface.fileName));
        AddGeneratorLines(batch, pass, typeface, tenths);
        AddConverterLines(batch, pass, name);
        ++batch.fontsLeft;
        if (pass.forPrinter)
            batch.fontList += Format("%s\n", parameters.quietMode ? bareName : name);
    }
}

std::string FontDirectory(const InstallParameters& parameters) {
    if (!parameters.outputDirectory.empty())
        return parameters.outputDirectory;
    const auto current = GetCurrentDirectory();
    return current ? SetPathDrive(*current, ToUpper(CurrentDrive())) : "\\";
}

void AddInstallationLines(InstallBatchFile& batch) {
    const InstallParameters& parameters = batch.parameters;
    const std::string directory = FontDirectory(parameters);
    for (const Installer& installer : parameters.installers)
        batch.Add("%s /f%s /ar /s%c @%s /k%c\n", installer.program, CheckedName(directory),
                  parameters.screenFonts ? '+' : '-', FONT_LIST_FILE, parameters.kernFiles ? 'n' : 'o');
    const std::string& set = parameters.downloadSetName;
    if (!set.empty() && set != NAME_TO_ASK && !parameters.quietMode)
        batch.Add("TVINS %s @%s %s/f%s\n", CheckedName(set), FONT_LIST_FILE,
                  OUTPUT_FORMATS[parameters.format].kind == FontKind::Landscape ? "/l " : "", CheckedName(directory));
}

// The folder begins every font's name, which must first be one that a line may hold.
void RequireFontFolder(const std::string& folder) {
    if (folder.empty())
        return;
    ConverterArgument(folder);
    if (!DirectoryExists(folder))
        FailInstallation(Format("Error: Folder '%s' for the fonts does not exist.\n", folder), Stream::Error);
}

void ComposeBatch(InstallBatchFile& batch) {
    RequireFontFolder(batch.parameters.outputDirectory);
    const std::vector<Pass> passes = PassesOf(batch.parameters);
    for (const Typeface& typeface : batch.parameters.typefaces)
        batch.fontCount += passes.size() * ParseSizes(typeface.sizes.terms).size();

    batch.Add("ECHO OFF\n");
    for (const Pass& pass : passes)
        for (const Typeface& typeface : batch.parameters.typefaces)
            for (const int tenths : ParseSizes(typeface.sizes.terms))
                AddFont(batch, pass, typeface.entry, tenths);
    batch.Add("DEL %s\n", JOB_FILE);
    AddInstallationLines(batch);
    batch.Add("DEL %s\n", CHAR_SET_FILE);
    if (!batch.parameters.quietMode)
        batch.Add("DEL %s\n", FONT_LIST_FILE);
    batch.Add("ECHO ON\n");
    batch.Add("DEL %s", BATCH_FILE);
}

[[noreturn]] void FailToCreateBatch() {
    Print("Error: Unable to create batch file.\n");
    ExitProgram(1);
}

// An interrupted run leaves its bitmap font behind. Should the generator fail, that one would be converted instead.
bool RemoveLeftBitmapFont() { return !FileExists(BITMAP_FILE) || RemoveFile(BITMAP_FILE); }

// The batch file of an earlier run would read the new character set and font list, so it goes first; the new one comes
// last, so that there is never one without its list. A write that fails takes back what this run wrote.
void WriteFiles(const InstallBatchFile& batch, const CharSetFile& slots) {
    if (FileExists(BATCH_FILE) && !RemoveFile(BATCH_FILE))
        FailToCreateBatch();
    if (!WriteFile(CHAR_SET_FILE, CharSetBytes(slots)))
        FailInstallation("\nError: Unable to open output map file.\n");
    const bool listWritten = RemoveLeftBitmapFont() && WriteTextFile(FONT_LIST_FILE, batch.fontList);
    if (listWritten && WriteTextFile(BATCH_FILE, batch.text))
        return;
    RemoveFile(CHAR_SET_FILE);
    if (listWritten)
        RemoveFile(FONT_LIST_FILE);
    FailToCreateBatch();
}

}  // namespace

void WriteInstallBatch(const InstallParameters& parameters, const MapFile& map) {
    const CharSetFile slots = CharSetOfMap(map);
    if (std::ranges::all_of(slots, [](uint16_t id) { return id == 0; }))
        FailInstallation(Format("\nError: Map file '%s' gives no character.\n",
                                JoinPath(parameters.dataDirectory, parameters.mapName)));
    Print("\n");
    InstallBatchFile batch{parameters};
    ComposeBatch(batch);
    if (batch.fontsLeft == 0)
        FailInstallation("Error: No font to make: every size is too small or too large.\n", Stream::Error);
    WriteFiles(batch, slots);
}

int64_t EstimateDiskSpace(const InstallParameters& parameters) {
    constexpr double EM_DOTS_PER_BYTE = 18;  // a character covers a little under half of its em square
    int64_t total = 0, largest = 0;
    for (const Typeface& typeface : parameters.typefaces) {
        for (const int tenths : ParseSizes(typeface.sizes.terms)) {
            const double dots = parameters.resolution.vdpi * (tenths / 10.0) / POINTS_PER_INCH;
            const auto bytes = static_cast<int64_t>(dots * dots / EM_DOTS_PER_BYTE * parameters.characterCount);
            largest = std::max(largest, bytes);
            total += bytes;
        }
    }
    return total + largest;
}
