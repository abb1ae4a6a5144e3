/*
 * Runs the loop in which the user picks a typeface and adds or removes sizes, above a strip that
 * shows the standard sizes or the disk space. Each turn draws the state held in the SizeEditor,
 * waits for one input, and sends keys to HandleKey and movements and clicks to FollowCursor. No
 * value from HandleKey keeps the loop going; a value ends it and says whether to make the fonts.
 * Sizes are changed directly in the caller's parameters, so leaving with Esc keeps them.
 */
#include "installer/menu/size_editor.h"

#include <algorithm>
#include <utility>

#include "installer/menu/dialogs.h"
#include "installer/menu/install_batch.h"
#include "installer/menu/questions.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace {

constexpr Rect STRIP_FRAME{2, 78, 20, 22};
constexpr Line STRIP_LINE = InnerLine(STRIP_FRAME, 0);
constexpr int STRIP_CELLS = (STRIP_FRAME.Width() - 2) / STRIP_CELL_WIDTH;
constexpr Attribute HIGHLIGHT = 0x70;
constexpr int SMALLEST_TYPED_SIZE = 30;

// Undo works only on the typeface that the sizes were saved from.
struct SavedSizes {
    int typeface;
    SizeText sizes;
};

// The highlighted cell is among those shown, firstCell <= cell < firstCell + STRIP_CELLS, which
// MoveStripCell restores after each move. There must be a typeface, since Sizes() looks up the
// current one at each call.
struct SizeEditor {
    InstallParameters& parameters;
    TypefacePane& pane;
    int64_t freeDiskBytes;
    bool diskMode = false;        // the strip shows the disk space instead of the standard sizes
    int firstCell = 0, cell = 0;  // in StandardSizes: the leftmost shown, and the one highlighted
    std::optional<SavedSizes> undo;

    SizeText& Sizes() { return parameters.typefaces[pane.current].sizes; }
    void SaveForUndo() { undo = {pane.current, Sizes()}; }
};

bool HasSizes(const Typeface& typeface) { return !typeface.sizes.terms.empty(); }

void DrawDiskLine(const SizeEditor& editor) {
    const int64_t required = EstimateDiskSpace(editor.parameters);
    const std::string line = Format("   Disk space free = %ldK bytes.   Required = %ldK bytes(approx).",
                                    editor.freeDiskBytes / 1024, required / 1024);
    DrawTextClipped(line, STRIP_LINE, PLAIN_ATTRIBUTE);
    const auto column = [](size_t at) { return STRIP_LINE.left + 1 + static_cast<int>(at); };
    // HighlightRow leaves out both ends, here the blank after the last '=' and the K, so just the
    // digits stand out.
    if (required > editor.freeDiskBytes)
        HighlightRow({STRIP_LINE.row, column(line.rfind('=') + 1), column(line.rfind('K'))}, HIGHLIGHT);
}

void DrawStandardSizes(const SizeEditor& editor) {
    DrawTextCentred(" Standard sizes(choose with LO:HI) ", InnerLine(STRIP_FRAME, -1), Attributes().stripAttr);
    DrawTextClipped(StandardSizeStrip(), STRIP_LINE, PLAIN_ATTRIBUTE, editor.firstCell * STRIP_CELL_WIDTH);
    // The column before the cell, as a Line leaves out its ends: cell 20 with firstCell 10 gives
    // 42, and columns 43 to 46 are lit.
    const int left = STRIP_LINE.left + (editor.cell - editor.firstCell) * STRIP_CELL_WIDTH;
    HighlightRow({STRIP_LINE.row, left, left + STRIP_CELL_WIDTH + 1}, Attributes().promptAttr);
}

void Draw(const SizeEditor& editor) {
    DrawTypefaceList(editor.pane, editor.parameters);
    HighlightTypeface(editor.pane, HIGHLIGHT);
    DrawFrame(STRIP_FRAME, FrameKind::Single, Attributes().stripAttr);
    if (editor.diskMode)
        DrawDiskLine(editor);
    else
        DrawStandardSizes(editor);
}

// A pointer that moves about beyond an end of the strip scrolls it; a click there does not.
int CellUnderPointer(const SizeEditor& editor, const UserInput& input) {
    const int offset = input.pointer->x - STRIP_LINE.left - 1;
    // Division would round -1 to 0, the first cell, so the left side is tested by itself. Right of
    // the last whole cell the result is 18, one more than is shown, which scrolls by one.
    const int shown = offset < 0 ? -1 : std::min(offset / STRIP_CELL_WIDTH, STRIP_CELLS);
    return input.buttons != 0 && (shown < 0 || shown == STRIP_CELLS) ? editor.cell : editor.firstCell + shown;
}

void MoveStripCell(SizeEditor& editor, const UserInput& input) {
    const int columns = input.step.x;
    // An arrow's 1 column moves one cell, and the long step of 8 columns moves two.
    const int cells = std::abs(columns) < STRIP_CELL_WIDTH ? columns : columns / STRIP_CELL_WIDTH;
    const int wanted = input.pointer ? CellUnderPointer(editor, input) : editor.cell + cells;
    editor.cell = std::clamp<int>(wanted, 0, StandardSizes.size() - 1);
    // Scrolls no further than needed: from firstCell 0, going to cell 18 gives firstCell 1.
    editor.firstCell = std::clamp(editor.firstCell, editor.cell - STRIP_CELLS + 1, editor.cell);
}

void RefusalBeep() { SpeakerBeep(500, 1); }

// Complains of a size that the generator cannot make at the printer's resolution.
bool CheckSize(const InstallParameters& parameters, int tenths) {
    const double pointsPerDot = POINTS_PER_INCH / parameters.resolution.vdpi;
    // Cut to a whole tenth: at 300 dots per inch, 6 dots are about 1.446 points, so 14 is the
    // smallest size. The largest is cut to a whole point. The resolution must be set by now.
    const int smallestTenths = static_cast<int>(SMALLEST_EM_DOTS * pointsPerDot * 10);
    const int largestPoints = static_cast<int>(parameters.maxEmDots * pointsPerDot);
    if (tenths >= smallestTenths && tenths <= largestPoints * 10)
        return true;
    ShowPrompt(Prompt::SizeOutOfRange);
    RefusalBeep();
    return false;
}

void UseStripCell(SizeEditor& editor, int button) {
    const int size = StandardSizes[editor.cell];
    // Taking a size away needs no check, so one that the printer cannot use can still be removed.
    if (button == LEFT_BUTTON && !CheckSize(editor.parameters, size))
        return;
    editor.SaveForUndo();
    ChangeSize(size, editor.Sizes(), button == LEFT_BUTTON ? SizeChange::Insert : SizeChange::Delete);
}

void FollowCursor(SizeEditor& editor, const UserInput& input) {
    // The typeface is moved to first, so that a button changes the sizes of the newly chosen one.
    editor.pane.current = MoveSelection(editor.pane.list, editor.pane.current, input);
    if (editor.diskMode)
        return;
    MoveStripCell(editor, input);
    if (input.buttons != 0)
        UseStripCell(editor, input.buttons);
}

void InsertTypedSizes(SizeEditor& editor, int firstDigit) {
    const std::vector<int> sizes = SizeEntryDialog("INSERT", firstDigit);
    // Saved once for the whole entry, so that one undo takes back all of it.
    if (!sizes.empty())
        editor.SaveForUndo();
    bool inserted = false;
    for (const int size : sizes)
        if (size >= SMALLEST_TYPED_SIZE && CheckSize(editor.parameters, size))
            inserted |= ChangeSize(size, editor.Sizes(), SizeChange::Insert);
    if (!inserted)
        RefusalBeep();
}

void DeleteTypedSizes(SizeEditor& editor) {
    const std::vector<int> sizes = SizeEntryDialog("DELETE", 0);
    if (sizes.empty())
        return RefusalBeep();
    editor.SaveForUndo();
    for (const int size : sizes)
        ChangeSize(size, editor.Sizes(), SizeChange::Delete);
}

void CopyFromAbove(SizeEditor& editor) {
    for (int above = editor.pane.current - 1; above >= 0; --above) {
        if (const Typeface& source = editor.parameters.typefaces[above]; HasSizes(source)) {
            editor.SaveForUndo();
            editor.Sizes() = source.sizes;
            return;
        }
    }
}

void Undo(SizeEditor& editor) {
    // A swap, so that a second undo brings the change back.
    if (editor.undo && editor.undo->typeface == editor.pane.current)
        std::swap(editor.undo->sizes, editor.Sizes());
    else
        SpeakerBeep(100, 1);
}

// Whether to make the fonts; none to go on editing.
std::optional<bool> TryToFinish(SizeEditor& editor) {
    if (std::ranges::none_of(editor.parameters.typefaces, HasSizes)) {
        ShowPrompt(Prompt::NoSizes);
        Chime();
        return std::nullopt;
    }
    if (EstimateDiskSpace(editor.parameters) <= editor.freeDiskBytes)
        return true;
    // The main loop draws only after this returns, so the shortage is shown here, before the
    // question.
    editor.diskMode = true;
    Draw(editor);
    SpeakerBeep(500, 2);
    const int answer = AskYesOrNo(Prompt::DiskSpace, false);
    ShowPrompt(Prompt::PointSizes);
    // N goes back to editing and Y makes the fonts; any other answer leaves without making them.
    return answer == 'n' ? std::nullopt : std::optional(answer == 'y');
}

std::optional<bool> HandleKey(SizeEditor& editor, int key) {
    // Clears a complaint left by an earlier input; one made below stays until the next key.
    ShowPrompt(Prompt::PointSizes);
    switch (key) {
    case KEY_ESC: return false;
    case KEY_ENTER: return TryToFinish(editor);
    case 'd': DeleteTypedSizes(editor); break;
    case 'c': CopyFromAbove(editor); break;
    case 'u': Undo(editor); break;
    case ':': NextNotation(editor.Sizes()); break;
    case 'i': editor.pane.showsDescriptions = !editor.pane.showsDescriptions; break;
    case 's': editor.diskMode = !editor.diskMode; break;
    case '?':
        HelpBox();
        ShowPrompt(Prompt::PointSizes);
        break;
    default:
        if (IsDigit(key))
            InsertTypedSizes(editor, key);
    }
    return std::nullopt;
}

}  // namespace

bool EditPointSizes(InstallParameters& parameters, TypefacePane& pane, int64_t freeDiskBytes) {
    const auto strip = SaveScreenRect(STRIP_FRAME);
    SizeEditor editor{parameters, pane, freeDiskBytes};
    pane.showsDescriptions = false;
    for (;;) {
        Draw(editor);
        const UserInput input = ReadInput(pane.list.PageSize());
        // Letters work in either case. A click with both buttons is Enter, so UseStripCell gets
        // just one button.
        const int key = input.buttons == BOTH_BUTTONS ? KEY_ENTER : FoldedKey(input.key);
        if (key == 0)
            FollowCursor(editor, input);
        else if (const auto create = HandleKey(editor, key))
            return *create;
    }
}
