#include "editor/font/working_font.h"

#include <algorithm>
#include <map>
#include <vector>

#include "editor/windows/pointer_shapes.h"
#include "framework/input/pointer.h"
#include "platform/names.h"

namespace {

constexpr std::string_view WORK_FILE = "glyd.$$$";
constexpr std::string_view WORK_FILE_MARK = "Working font";
constexpr int LINE_BUFFER_COLUMNS = 4200;

struct WorkFileLayout {
    uint32_t headerSize = 0;
    uint32_t end = 0;  // of the bands; a failed write may have left bytes beyond it
    // By position, the bands whose move failed after it may have overwritten their old place.
    std::map<uint32_t, Bytes> stranded;
};

struct State {
    EditedFont font;
    WorkFileLayout layout;
} state;

File& WorkFile() { return state.font.Slot().file; }

std::vector<CharEntry*> SortEntriesByOffset(CharTable& table) {
    std::vector<CharEntry*> order;
    for (CharEntry& entry : table)
        if (entry.DataSize() > 0)
            order.push_back(&entry);
    std::ranges::sort(order, {}, &CharEntry::data);
    return order;
}

// Toward the start of the file, where the new place may overlap the old one.
Status MoveCharBands(CharEntry& entry, uint32_t to) {
    auto& stranded = state.layout.stranded;
    if (entry.data == to && !stranded.contains(to))
        return Status::Done;
    auto bands = ReadCharBands(entry);
    if (!bands)
        return Status::ReadError;
    stranded.erase(entry.data);
    stranded.erase(to);
    entry.data = to;
    if (WorkFile().WriteAt(to, *bands))
        return Status::Done;
    stranded[to] = std::move(*bands);
    return Status::WriteError;
}

}  // namespace

EditedFont& WorkingFont() { return state.font; }

bool InitWorkingFont(int printerModel) {
    state = {};
    state.font.set.printerModel = printerModel;
    return AllocFontSetArrays(state.font.set, 1, LINE_BUFFER_COLUMNS);
}

void RemoveWorkingFont() {
    state.layout = {};
    for (FontSlot& slot : state.font.set.slots)
        slot = {};
}

bool CreateWorkingFile() {
    // Marked from the start, so that a file left by a run that was cut short is known for a work file and reused.
    WorkFile() = CreateWorkFile(SetPathDrive(WORK_FILE, state.font.workingDrive), {WORK_FILE_MARK});
    if (!WorkFile())
        WorkFile() = CreateWorkFile(TemporaryName("glyd"), {WORK_FILE_MARK});
    const auto marked = static_cast<uint32_t>(WORK_FILE_MARK.size());
    state.layout = {.headerSize = marked, .end = marked};
    return bool(WorkFile());
}

bool IsWorkingFontFile(std::string_view name) {
    return SamePlace(name, SetPathDrive(WORK_FILE, state.font.workingDrive)) ||
           (WorkFile() && SamePlace(name, WorkFile().Name()));
}

Bytes WithWorkingMark(Bytes font) {
    std::copy_n(WORK_FILE_MARK.begin(), std::min(WORK_FILE_MARK.size(), font.size()), font.begin());
    return font;
}

int64_t WorkingMarkSize() { return std::ssize(WORK_FILE_MARK); }

bool AdoptWorkingFile(const CharTable& table) {
    if (!WorkFile().WriteAt(0, AsBytes(WORK_FILE_MARK)))
        return false;
    state.font.Table() = table;
    const auto order = SortEntriesByOffset(state.font.Table());
    const auto length = static_cast<uint32_t>(WorkFile().Length());
    state.layout = {.headerSize = order.empty() ? length : order.front()->data,
                    .end = order.empty() ? length : order.back()->data + order.back()->DataSize()};
    return true;
}

std::optional<Bytes> ReadCharBands(const CharEntry& entry) {
    Bytes bands(entry.DataSize());
    if (bands.empty())
        return bands;
    if (const auto held = state.layout.stranded.find(entry.data); held != state.layout.stranded.end())
        return held->second;
    return WorkFile().ReadAt(entry.data, bands) ? std::optional(std::move(bands)) : std::nullopt;
}

std::optional<uint32_t> WriteCharBands(ByteView bands) {
    if (!WorkFile() && !CreateWorkingFile())
        return std::nullopt;
    const uint32_t position = state.layout.end;
    if (bands.size() > UINT32_MAX - position || !WorkFile().WriteAt(position, bands))
        return std::nullopt;
    state.layout.end += static_cast<uint32_t>(bands.size());
    return position;
}

Status CompactWorkingFont() {
    const auto busy = UsePointerShape(BUSY_POINTER);
    WorkFileLayout& layout = state.layout;
    uint32_t end = layout.headerSize;
    for (CharEntry* entry : SortEntriesByOffset(state.font.Table())) {
        if (const Status status = MoveCharBands(*entry, end); status != Status::Done)
            return status;
        end += entry->DataSize();
    }
    // The file keeps its length: the room that was won is for the next bands, not for another program.
    layout.stranded.clear();
    return std::exchange(layout.end, end) > end ? Status::Done : Status::DoneBlank;
}

bool CompleteWorkingFile() { return state.layout.stranded.empty() || Succeeded(CompactWorkingFont()); }
