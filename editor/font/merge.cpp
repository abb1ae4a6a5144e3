/*
 * Copies a range of characters from another font into the working font, all shifted by one offset.
 * The command asks for the source, range and start, MergeFontRange gets them from its caller, and
 * both go through MergeChars. That reads the source and gathers its characters in memory, appends
 * their bands to the work file as one block, and only then changes the table, so a failure
 * replaces no character.
 */
#include "editor/font/merge.h"

#include <algorithm>
#include <vector>

#include "editor/characters/buffer_table.h"
#include "editor/font/measures.h"
#include "editor/windows/guidelines.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/progress.h"

namespace {

constexpr int MERGE_ERROR_BASE = 9101;
// The default of the first question, which no typed character can equal.
constexpr int WHOLE_FONT = -1;

// The range is in source codes, and the offset is target minus source: mapping 97 onto 65 gives
// -32.
struct MergeOrder {
    FontSource source;
    CharRange range;
    int offset;
};

// The defined characters among those that land on the targets, under their new codes.
BandedFont GatherMergedChars(const BandedFont& source, CharRange targets, int offset) {
    // A single character gets no progress box. The guard sits in the optional so that it outlives
    // the if and lasts through the loop.
    std::optional<ScopeGuard> progress;
    if (targets.last > targets.first)
        progress.emplace(
            ProgressOpen(Format("\n/cMerging in characters to/c\n/d2/c%d to %d/c", targets.first, targets.last), "",
                         "Reading in *"));
    BandedFont merged;
    // Runs over source codes, which the clamped targets keep inside the asked range: targets 0 to
    // 10 with offset -10 read source codes 10 to 20.
    for (int code = targets.first - offset; code <= targets.last - offset; ++code) {
        ProgressUpdate(code);
        if (source.table[code].Defined())
            merged.Add(code + offset, source.table[code], source.Bands(code));
    }
    return merged;
}

// The characters that are to be replaced keep their bands through the compaction, in case the second try fails too.
std::optional<uint32_t> AppendMergedBands(ByteView bands) {
    const auto position = WriteCharBands(bands);
    // Compaction answers Done only when it won room. After any other status a second try is not
    // made, as there would be no more space than before.
    return !position && CompactWorkingFont() == Status::Done ? WriteCharBands(bands) : position;
}

// All of the characters or, after a message, none. Gives the codes that were replaced.
std::optional<std::vector<int>> MergeChars(const FontSource& source, CharRange range, int offset) {
    const LoadedFont loaded = ReadFontSource(source);
    if (!ReportStatus(loaded.status, MERGE_ERROR_BASE))
        return std::nullopt;
    // Characters pushed past either end of the table are dropped, not wrapped: range 0 to 20 with
    // offset -10 leaves targets 0 to 10.
    const CharRange targets{std::max(range.first + offset, 0), std::min(range.last + offset, CHAR_CODES - 1)};
    const BandedFont merged = GatherMergedChars(loaded, targets, offset);
    const auto position = AppendMergedBands(merged.bytes);
    if (!position) {
        ReportDiskWriteError();
        return std::nullopt;
    }

    FontSlot& font = WorkingFont().Slot();
    std::vector<int> replaced;
    for (int code = targets.first; code <= targets.last; ++code) {
        CharEntry entry = merged.table[code];
        // A code the source leaves undefined keeps the character that the working font has there.
        if (!entry.Defined())
            continue;
        if (entry.HasBitmap()) {
            // Until now the offset counted from the start of the gathered block. With the block at
            // 5000, 300 becomes 5300.
            entry.data += *position;
            UpdateBandExtents(font, entry);
        }
        font.table[code] = entry;
        replaced.push_back(code);
    }
    WorkingFont().modified = true;
    UpdateGuidelinesForRange(targets.first, targets.last, MainDialogBox().showCount == 0 ? Redraw::Yes : Redraw::No);
    return replaced;
}

std::optional<CharRange> AskSourceRange() {
    const Answer<int> first = AskChar({.prompt = "Enter character in source font to begin merging at\n/d4(Click [L] or "
                                                 "press ENTER only for entire font)",
                                       .byDefault = WHOLE_FONT,
                                       .showDefault = false,
                                       .allowLeft = true});
    if (first.Aborted())
        return std::nullopt;
    // Abort was ruled out above, so a left click or a bare ENTER ends here and means all codes.
    if (!first.Entered() || first.value == WHOLE_FONT)
        return CharRange{0, CHAR_CODES - 1};
    return AskRangeEnd("Enter character to end merging at", first.value);
}

std::optional<MergeOrder> AskMergeOrder() {
    const auto dialog = BeginDialog();
    auto source = OpenFontFile("Enter name of font file to merge into the working font", std::nullopt, "");
    if (!source || source->format == FontFormat::None)
        return std::nullopt;
    const auto range = AskSourceRange();
    if (!range)
        return std::nullopt;
    // The first source code is the default, which gives offset 0 and leaves the characters at
    // their own codes.
    const Answer<int> start =
        AskChar({.prompt = "Enter character in working font to begin mapping characters from source font to",
                 .byDefault = range->first,
                 .base = range->first});
    if (!start.Entered())
        return std::nullopt;
    return MergeOrder{std::move(*source), *range, start.value - range->first};
}

}  // namespace

void MergeFontCommand() {
    const auto order = AskMergeOrder();
    if (!order)
        return;
    // An open character that the source lacks keeps its unsaved changes.
    for (const int code : MergeChars(order->source, order->range, order->offset).value_or(std::vector<int>()))
        ReloadEditBuffers(code, code);
}

bool MergeFontRange(const FontSource& source, CharRange range, int offset) {
    return MergeChars(source, range, offset).has_value();
}
