#include "editor/font/print_commands.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_commands.h"
#include "editor/characters/char_prompts.h"
#include "editor/characters/char_store.h"
#include "editor/font/working_font.h"
#include "fontfiles/formats/edit_file.h"
#include "fontfiles/printing/print_text.h"
#include "fontfiles/printing/printer.h"
#include "framework/dialogs/choice.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/prompts.h"
#include "platform/text.h"

namespace {

// In dots.
constexpr int LINE_WIDTH = 1800;
constexpr int BELOW_PLACEMENT = 50, PICTURE_ROW_HEIGHT = 30;
// PrinterInit makes a line feed one dot.
constexpr int PLACEMENT_HEIGHT = 1 + BELOW_PLACEMENT;

constexpr std::string_view SAMPLE_SENTENCE = "The quick brown fox jumps over the lazy dog.";
constexpr size_t LONGEST_TEST_STRING = 128, CODE_DIGITS = 3;
constexpr int COPIES = 5, BACKSLASH_COPIES = 10;

enum class Eject { No, Yes };

// A printer that is not ready ends the whole command, so that the user is told only once.
bool PrinterReadyTest() {
    if (!CheckPrinterReady())
        StopPrinter();
    return !PrinterStopped();
}

void ShowPrinting() { DialogSetText("\n  Printing ..."); }

// Between two lines, where Esc may stop the print.
bool KeepPrinting() {
    if (PrinterStopped() || !AbortWaiting())
        return !PrinterStopped();
    const bool stop = AskYesNo("\n\n/cStop printing?/c");
    ShowPrinting();
    if (stop) {
        // What has been gathered goes out first, or the printer would be left in the middle of a command.
        PrinterFinish();
        StopPrinter();
    }
    return !stop;
}

// The print text of a character, whatever its code.
std::string Literal(int code) { return Format("%c%c", PRINT_LITERAL, code); }

// A character that hangs over the left margin would be left out.
std::string RoomFor(int overhang) {
    std::string blanks;
    for (; overhang > 0; overhang -= UINT8_MAX)
        blanks += Format("%c%c", PRINT_BLANK, std::min(overhang, UINT8_MAX));
    return blanks;
}

// Where a character ends on the line, from its pen: at its dots or at the end of its advance, which underlining and
// inverse cover.
int EndOf(const CharEntry& entry) { return std::max<int>(entry.advance, entry.leftOffset + entry.width); }

// Takes text up to the character that would end past the line, which only a character alone on its line may do.
std::string TakeLine(std::string_view& text, const CharTable& table) {
    std::string line;
    bool first = true;
    for (int width = 0; !text.empty();) {
        const bool literal = AsBytes(text)[0] == PRINT_LITERAL;
        const std::string_view piece = text.substr(0, literal ? 2 : 1);
        if (const int code = AsBytes(piece).back(); literal || code < FIRST_HIGH_CODE) {
            const int overhang = first ? std::max(0, -table[code].leftOffset) : 0;
            if (!first && width + EndOf(table[code]) > LINE_WIDTH)
                break;
            first = false;
            line.insert(0, RoomFor(overhang));
            width += overhang + table[code].advance;
        }
        text.remove_prefix(piece.size());
        line += piece;
    }
    return line;
}

void PrintLines(std::string_view text, Eject eject) {
    const FontSlot& font = WorkingFont().Slot();
    const int lineHeight = BAND_ROWS * (font.highestBand - font.lowestBand + 1);
    while (!text.empty() && KeepPrinting()) {
        PrinterStartLine(lineHeight);
        PrintTextLine(TakeLine(text, font.table), WorkingFont().set, font.highestBand, font.lowestBand);
    }
    if (eject == Eject::Yes)
        PrinterFormFeed();
}

enum class SaveFirst { No, Yes };

// The main box must be up.
void PrintText(std::string_view text, Eject eject, SaveFirst save) {
    if (!PrinterReadyTest())
        return;
    // A character that could not be saved has been reported, and prints as the font holds it.
    if (save == SaveFirst::Yes)
        std::ignore = SaveAllEditBuffers();
    if (!CompleteWorkingFile()) {
        ReportDiskWriteError();
        return StopPrinter();
    }
    ShowPrinting();
    PrinterInit();
    PrintLines(text, eject);
}

std::string WholeFontText() {
    std::string text;
    for (int code = 1; code < CHAR_CODES; ++code)
        text += Literal(code);
    return text;
}

// Takes what follows a backslash.
std::string TakeEscape(std::string_view& text) {
    const char letter = text.empty() ? '\0' : text.front();
    text.remove_prefix(text.empty() ? 0 : 1);
    const std::string_view digits = text.substr(0, CODE_DIGITS);
    if (letter == 'U' || letter == 'u')
        return Format("%c", letter == 'U' ? PRINT_UNDERLINE_ALL : PRINT_UNDERLINE_WORDS);
    if (letter == '\\')
        return "\\";
    if (letter == 'a' && digits.size() == CODE_DIGITS && std::ranges::all_of(digits, IsDigit)) {
        text.remove_prefix(CODE_DIGITS);
        return Literal(LeadingInteger(digits).value_or(0) % CHAR_CODES);
    }
    ShowMessage("Invalid command indicator, '\\...'\n");
    return "";
}

std::string TranslateEscapes(std::string_view typed) {
    std::string text;
    while (!typed.empty()) {
        const char next = typed.front();
        typed.remove_prefix(1);
        text += next == '\\' ? TakeEscape(typed) : std::string(1, next);
    }
    return text;
}

// The character as its edit file shows it, in the printer's own font.
void PrintEditFile(const CharBitmap& character) {
    const EditFile picture = TrimmedToInk({{character.left, character.right, character.topRow}, character.dots});
    PrinterStartLine(PLACEMENT_HEIGHT);
    PrinterPrintf("%s\n", DescribePlacement(picture.placement));
    PrinterVerticalMove(BELOW_PLACEMENT);
    int row = picture.placement.topRow;
    for (const std::string& line : EditFileLines(picture.dots)) {
        if (!KeepPrinting())
            return;
        PrinterStartLine(PICTURE_ROW_HEIGHT);
        PrinterPrintf("%s%s\r", line, row-- == BASELINE_FILE_ROW ? " -- baseline" : "");
        PrinterVerticalMove(PICTURE_ROW_HEIGHT);
    }
}

std::string CopiesOf(int code) {
    std::string text;
    for (int count = code == 0 ? 0 : code == '\\' ? BACKSLASH_COPIES : COPIES; count > 0; --count)
        text += Literal(code);
    return text;
}

void PrintCharSheet(int code) {
    if (EditBuffer* open = FindEditBuffer(code))
        SaveEditBuffer(*open);
    PrinterSelectFont();
    const ReadChar character = ReadCharBitmap(code, Messages::Yes);
    if (character.state == CharState::Undefined || character.state == CharState::ReadError)
        return;
    if (character.state != CharState::TooLarge)
        PrintEditFile(character);
    PrintText(CopiesOf(code), Eject::Yes, SaveFirst::No);
}

}  // namespace

void PrintStringCommand() {
    const auto dialog = BeginDialog();
    const auto typed = PromptText("Enter string of characters to print\n/d4(Push ENTER only to print entire font)",
                                  LONGEST_TEST_STRING, {.empty = true}, "Enter string to print");
    if (typed.Aborted())
        return;
    if (typed.Entered()) {
        PrintText(TranslateEscapes(typed.value), Eject::No, SaveFirst::Yes);
    } else {
        PrintText(SAMPLE_SENTENCE, Eject::No, SaveFirst::Yes);
        PrintText(WholeFontText(), Eject::Yes, SaveFirst::No);
    }
    PrinterFinish();
}

void PrintCharsCommand(std::optional<int> defaultCode) {
    const auto dialog = BeginDialog();
    const auto range = AskCharRange("Enter %s character to print", defaultCode);
    if (range && PrinterReadyTest()) {
        ShowPrinting();
        PrinterInit();
        for (int code = range->first; code <= range->last && !PrinterStopped(); ++code)
            PrintCharSheet(code);
    }
    PrinterFinish();
}

void FormFeedCommand() {
    if (AskYesNo("Do you want to issue a form feed to your printer?") && PrinterReadyTest()) {
        PrinterInit();
        PrinterFormFeed();
    }
    PrinterFinish();
}

void DraftModeCommand() {
    int& draftMode = WorkingFont().set.draftMode;
    const int shown = 1 - static_cast<uint8_t>(draftMode);
    const std::string prompt =
        Format("Current horizontal draft mode is %d.\n/d4Enter a new draft mode\n/d4 (default %d)", shown, shown);
    if (const auto mode = AskNumber(0, 0, prompt, {.empty = true}, "X density"); mode.Entered())
        draftMode = 1 - mode.value;
}
