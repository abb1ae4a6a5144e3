/*
 * Turns the command line into a checked Request, or ends the program at the first fault through
 * RefuseRequest. ParseRequest picks a row of COMMANDS, lets TakeOptions store the options and hand
 * back the operands, checks which options go together, and only then resolves names and text. That
 * order matters: --map fills the map by which PreparedText encodes the text.
 */
#include "outside/rolvfont/request.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "installer/generator/batch_names.h"
#include "installer/generator/outline_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/names.h"
#include "platform/search.h"
#include "platform/text.h"
#include "textimage/error_log.h"
#include "textimage/measures.h"

namespace {

// The words of operands serve the refusal message and are also counted: "OUTLINE TEXT OUT.TIF"
// demands three operands.
struct Command {
    std::string_view name;
    ImageKind kind;
    std::string_view operands;
    std::vector<std::string_view> options;
};

// Each option listed here except --map and --reverse must have a row in NUMBER_OPTIONS, because
// TakeOption uses the row it finds without a check.
const Command COMMANDS[] = {
    {"rotate", ImageKind::Rotate, "OUTLINE TEXT OUT.TIF", {"--points", "--angle", "--spacing", "--map"}},
    {"circle",
     ImageKind::Circle,
     "OUTLINE TEXT OUT.TIF",
     {"--points", "--radius", "--arc", "--centre", "--reverse", "--oblique", "--map"}},
    {"ring", ImageKind::Ring, "OUT.TIF", {"--radius", "--thickness", "--centre", "--arc"}},
};

constexpr double ANY = 1e6;

constexpr struct NumberOption {
    std::string_view name;
    std::optional<double> Request::*value;
    double lowest, highest;
} NUMBER_OPTIONS[] = {
    {"--points", &Request::points, 0.1, 3000},   {"--angle", &Request::angle, -ANY, ANY},
    {"--spacing", &Request::spacing, -ANY, ANY}, {"--radius", &Request::radius, 1, ANY},
    {"--arc", &Request::arc, 0.001, FULL_TURN},  {"--centre", &Request::centre, -ANY, ANY},
    {"--oblique", &Request::oblique, -89, 89},   {"--thickness", &Request::thickness, -ANY, ANY},
};

// The programs work in a folder of their own, so each name that they are given holds its folder. Only drive C: has a
// current folder other than its root.
std::string FullName(const std::string& name) {
    // With the drive written out, substr(2) drops just the letter and colon: on drive C:, OUT.TIF
    // becomes C:OUT.TIF and gives OUT.TIF back.
    const std::string onDrive = SetPathDrive(name, PathDrive(name)).substr(2);
    if (PathDrive(name) != CurrentDrive() || onDrive.starts_with('\\'))
        return name;
    return JoinPath("C:" + GetCurrentDirectory().value_or("\\"), onDrive);
}

std::string SafeName(const std::string& name) {
    if (name.empty() || !SafeInBatchLine(name))
        RefuseRequest(Format("A batch file cannot hold the name '%s'", name));
    // Checked again because the folder that FullName adds may hold characters that the name alone
    // did not.
    const std::string full = FullName(name);
    if (!SafeInBatchLine(full))
        RefuseRequest(Format("A batch file cannot hold the name '%s'", full));
    return full;
}

// A name without a folder is sought where the installer seeks it: in OLXDIR, or else beside the outline catalogue.
std::string FindOutline(std::string_view given) {
    std::string name = AddDefaultExtension(DosName(given), "OLX");
    if (DirectoryPart(name).empty()) {
        const auto folder = Setting("OLXDIR");
        name = JoinPath(folder ? DosName(*folder) : DirectoryPart(FindOnPath("OTIX.DAT").value_or("")), name);
    }
    if (!FileReadable(name))
        RefuseRequest(Format("Unable to open outline file '%s'", name));
    return SafeName(name);
}

void LoadMap(TranslationMap& map, std::string_view given) {
    // Sought by FindOnPath, not in OLXDIR. The name must suit a batch line because the rotate
    // command passes the map to rolvrot.
    const auto name = FindOnPath(AddDefaultExtension(DosName(given), "QMF"));
    if (!name || !LoadTranslationMap(map, SafeName(*name)))
        RefuseRequest(Format("Unable to open map file '%s'", given));
}

// Takes a UTF-8 sequence of two to four bytes from the front of a text; none when none begins there.
std::optional<char32_t> TakeUtf8(std::string_view& text) {
    const uint8_t lead = text.front();
    // The count of leading one bits is the length of the sequence: 0xC3 gives 2. ASCII gives 0 and
    // a continuation byte 1, so neither begins one.
    const size_t length = std::countl_one(lead);
    if (length < 2 || length > 4 || length > text.size())
        return std::nullopt;
    // Keeps the payload bits of the lead, to which each later byte adds six: 0xC3 0xA9 gives 3,
    // then 3 << 6 | 0x29 = 0xE9.
    char32_t character = lead & (0x7F >> length);
    for (const uint8_t next : text.substr(1, length - 1)) {
        if (std::countl_one(next) != 1)
            return std::nullopt;
        character = character << 6 | (next & 0x3F);
    }
    // Moved on only after success, so that the caller can still take the first byte by itself.
    text.remove_prefix(length);
    return character;
}

int CodeOfCharacter(const TranslationMap& map, char32_t character) {
    // Code 0 is left out, and the lowest code wins where several stand for one character.
    for (int code = 1; code < MAP_CODES; ++code)
        if (CodePointOfOutlineId(MapCode(map, code)) == character)
            return code;
    RefuseRequest(Format("The symbol set has no code for U+%04X; choose another with --map", character));
}

// The host types in UTF-8, and the programs take one byte for each code.
std::string WithByteCodes(const TranslationMap& map, std::string_view typed) {
    std::string text;
    while (!typed.empty()) {
        if (const auto character = TakeUtf8(typed)) {
            // Three digits keep a digit that follows apart: code 233 before a typed 5 gives \2335.
            text += Format("\\%03d", CodeOfCharacter(map, *character));
        } else {
            text += typed.front();
            typed.remove_prefix(1);
        }
    }
    return text;
}

std::string PreparedText(const TranslationMap& map, std::string_view given) {
    const auto typed = ResolveText(given);
    if (!typed)
        RefuseRequest(Format("Unable to open text file '%s'", given.substr(1)));
    std::string text;
    for (const int code : TextCodes(WithByteCodes(map, *typed))) {
        // A backslash would begin an escape and a leading '@' would name a file, so both are
        // written as codes, '@' as \064.
        const bool plain = code >= ' ' && code < MAP_CODES && code != '\\' && code != '@';
        text += plain ? Format("%c", code) : Format("\\%03d", code);
    }
    if (Trimmed(text).empty() || text.size() > LONGEST_TEXT)
        RefuseRequest(Format("The text must have 1 to %d characters, and not only blanks", LONGEST_TEXT));
    return text;
}

void TakeOption(Request& request, std::string_view name, std::string_view value) {
    if (name == "--map")
        return LoadMap(request.map, value);
    const NumberOption& option = *std::ranges::find(NUMBER_OPTIONS, name, &NumberOption::name);
    const auto number = TakeReal(value);
    // TakeReal moves value past the number, so 12pt leaves pt and is refused. The negated range
    // test also refuses NaN, for which both comparisons are false.
    if (!number || !value.empty() || !(*number >= option.lowest && *number <= option.highest))
        RefuseRequest(Format("%s takes a number from %.7g to %.7g", name, option.lowest, option.highest));
    request.*option.value = number;
}

// Gives the arguments that are not options.
Arguments TakeOptions(Request& request, const Command& command, const Arguments& arguments) {
    Arguments operands;
    // Starts after the command. The word after an option that takes a value is used whatever it
    // begins with, so --angle -45 works.
    for (size_t at = 1; at < arguments.size(); ++at) {
        const std::string& word = arguments[at];
        // A bare -- or a text such as --5 is an operand; word[2] of a bare -- is the terminating
        // null.
        if (!word.starts_with("--") || !IsLetter(word[2]))
            operands.push_back(word);
        else if (std::ranges::count(command.options, word) == 0)
            RefuseRequest(Format("%s has no option %s", command.name, word));
        else if (word == "--reverse")
            request.reverse = true;
        else if (++at < arguments.size())
            TakeOption(request, word, arguments[at]);
        else
            RefuseRequest(Format("%s needs a value", word));
    }
    return operands;
}

void CheckNeededOptions(const Request& request) {
    if (request.kind == ImageKind::Rotate && !(request.points && request.angle))
        RefuseRequest("rotate needs --points and --angle");
    if (request.kind == ImageKind::Circle && !!request.points + !!request.radius + !!request.arc != 2)
        RefuseRequest("circle needs exactly two of --points, --radius and --arc");
    if (request.kind == ImageKind::Ring && !request.radius)
        RefuseRequest("ring needs --radius");
    // The sign only gives the direction, so -3 passes and 0.5 does not; a thickness left out
    // counts as 1.
    if (std::abs(request.thickness.value_or(1)) < 1)
        RefuseRequest("A ring is at least one dot thick");
}

}  // namespace

void RefuseRequest(std::string_view reason) {
    PrintError("ROLVFONT: %s.\n", reason);
    ExitProgram(1);
}

// Needs at least one argument, which RolvfontMain makes sure of, and must run before the work
// folder is entered, because relative names are completed from the current folder.
Request ParseRequest(const Arguments& arguments) {
    const Command* command = std::ranges::find(COMMANDS, LowercaseString(arguments[0]), &Command::name);
    if (command == std::end(COMMANDS))
        RefuseRequest(Format("Unknown command '%s'; --help explains", arguments[0]));
    Request request{command->kind};
    const Arguments operands = TakeOptions(request, *command, arguments);
    if (operands.size() != Split(command->operands, ' ').size())
        RefuseRequest(Format("%s takes %s", command->name, command->operands));
    CheckNeededOptions(request);

    request.outputAsGiven = operands.back();
    request.output = SafeName(DosName(request.outputAsGiven));
    // AddToLog would otherwise append reports to the finished image.
    if (SamePlace(request.output, ERROR_LOG))
        RefuseRequest(Format("'%s' is the log of the programs; give the image another name", operands.back()));
    if (request.kind != ImageKind::Ring) {
        request.outline = FindOutline(operands[0]);
        request.text = PreparedText(request.map, operands[1]);
    }
    return request;
}
