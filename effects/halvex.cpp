#include "effects/halvex.h"

#include <algorithm>

#include "effects/abort_prompt.h"
#include "effects/effect_engine.h"
#include "effects/effect_font.h"
#include "effects/input_type.h"
#include "fontfiles/formats/font_model.h"
#include "platform/break_guard.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/names.h"
#include "platform/scope_guard.h"
#include "platform/text.h"

namespace {

constexpr int64_t MEMORY_KEPT_FREE = 65536, SMALLEST_WORK_BLOCK = 4096;
constexpr int FULL_DISK_BYTES = 256;
constexpr int HEIGHTS_PER_SHADOW = 25, SHORTEST_SHADOW = 2;

struct EffectJob {
    std::string inputName, outputName;
    bool shadow = false;
};

// What befell the characters.
struct Coverage {
    int skipped = 0;  // for want of memory
    bool aborted = false;
};

EffectJob ParseArguments(const Arguments& arguments) {
    EffectJob job;
    for (const std::string& argument : arguments) {
        if (IsOption(argument))
            job.shadow |= ToLower(argument[1]) == 's';
        else
            (job.inputName.empty() ? job.inputName : job.outputName) = DosName(argument);
    }
    return job;
}

void ReportOutputNotOpened(std::string_view name) { Print("Error:  Unable to open output file '%s'\n", name); }

// Null after a report.
std::unique_ptr<EffectFont> OpenInput(EffectJob& job) {
    const InputType type = InputTypeFromExtension(job.inputName);
    if (type == InputType::Picture) {
        Print("Error:  '%s' is not a font file.\n", job.inputName);
        return nullptr;
    }
    auto file = ReadFile(job.inputName);
    if (!file) {
        Print("Error:  Unable to open input file '%s'", job.inputName);
        return nullptr;
    }
    return type == InputType::HouseFont ? OpenHouseFont(std::move(*file))
                                        : OpenSoftFont(*file, job.inputName, job.outputName);
}

Effects EffectsOfJob(const EffectJob& job, int fontHeight) {
    const int shadowLength = job.shadow ? std::max(fontHeight / HEIGHTS_PER_SHADOW, SHORTEST_SHADOW) : 0;
    return {.character = {.active = true, .outlinePasses = 1, .fillPattern = FILL_HOLLOW},
            .shadow = {.active = job.shadow, .fillPattern = FILL_SOLID},
            .shadowVector = {shadowLength, shadowLength}};
}

// False when the character is too large.
bool ConvertChar(EffectFont& font, int code, WorkBitmap& bitmap, const Effects& effects, int spareColumns) {
    const auto character = font.LoadChar(code);
    if (!character)
        return true;
    if (!LoadWorkBitmap(bitmap, *character, spareColumns))
        return false;
    ConsoleProgress(Stream::Output, Format("%d ", code));
    ApplyEffects(bitmap, effects);
    if (font.WriteEffectChar(code, BlackChar(bitmap)))
        return true;
    ReportCharTooLarge(bitmap);
    return false;
}

Coverage ConvertChars(EffectFont& font, const EffectJob& job, ByteSpan workBlock) {
    const FontRoom room = font.Room();
    const Effects effects = EffectsOfJob(job, room.height);
    WorkBitmap bitmap{workBlock,
                      {.left = room.leftMargin, .right = effects.shadowVector.x, .bottom = effects.shadowVector.y}};
    Coverage coverage;
    for (int code = 0; code < CHAR_CODES && !coverage.aborted; ++code) {
        coverage.skipped += !ConvertChar(font, code, bitmap, effects, room.spareColumns);
        coverage.aborted = AskAbort();
    }
    return coverage;
}

// True when the output stands under its name and the user let the run finish.
bool ConvertFont(EffectFont& font, const EffectJob& job, ByteSpan workBlock) {
    File output(job.outputName, OpenMode::Replace);
    if (!output) {
        ReportOutputNotOpened(job.outputName);
        return false;
    }
    font.PrintDescription();
    Print("\n---- Use ESC or Ctrl-C to abort processing ----\n");
    const Coverage coverage = ConvertChars(font, job, workBlock);
    // A font that lacks characters its input has would pass for a whole one, so none is written.
    if (coverage.skipped > 0) {
        Print("\nError:  %d %s not fit into memory, so '%s' was not written.\n", coverage.skipped,
              coverage.skipped == 1 ? "character did" : "characters did", job.outputName);
        return false;
    }

    const auto bytes = font.Finish();
    if (!bytes)
        return false;
    if (coverage.aborted && SameFile(job.inputName, job.outputName)) {
        Print("\nError:  Not all characters were done, so '%s' is unchanged.\n", job.outputName);
        return false;
    }
    if (!output.Write(*bytes) || !output.Commit()) {
        Print("\nError:  Unable to write output file '%s'\n", job.outputName);
        return false;
    }
    Print("\n");
    return !coverage.aborted;
}

}  // namespace

int EffectsMain(const Arguments& arguments) {
    const int64_t blockSize = LargestFreeMemory() - MEMORY_KEPT_FREE;
    if (blockSize < SMALLEST_WORK_BLOCK) {
        Print("Error:  Not enough memory to start: %d bytes free, %d needed.\n", LargestFreeMemory(),
              MEMORY_KEPT_FREE + SMALLEST_WORK_BLOCK);
        return 1;
    }
    InstallBreakGuard();
    const ScopeGuard breakGuard(RemoveBreakGuard);
    const ScopeGuard keys = HoldConsoleKeys();

    Block workBlock(blockSize);
    Print("Halvex: Font outline and shadow.  Version %s\n", "1.11");
    if (!workBlock) {
        ReportOutOfMemory(0);
        return 1;
    }
    EffectJob job = ParseArguments(arguments);
    if (DiskFreeBytes(0) <= FULL_DISK_BYTES) {
        PrintError("\nError:  Disk Full, cannot continue.\n");
        return 1;
    }
    if (job.outputName.empty()) {
        ReportOutputNotOpened("<no name>");
        return 1;
    }
    const auto font = OpenInput(job);
    return font && ConvertFont(*font, job, workBlock) ? 0 : 1;
}
