/*
 * Turns the command line into EditorOptions. ParseOptions starts from the defaults and walks the
 * arguments once, passing those that begin as options to ApplyOption and taking the rest by
 * position. Where two options set the same field, the later one wins.
 */
#include "editor/shell/options.h"

#include "editor/shell/config.h"
#include "framework/dialogs/console_output.h"
#include "framework/system/parsing.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

// A plain /e has no variant and comes out as the enhanced kind, as does any unknown letter.
DisplayKind EgaKind(char variant) {
    switch (variant) {
    case 'l': return DisplayKind::EgaLow;
    case 'm': return DisplayKind::EgaMono;
    case 'b': return DisplayKind::EgaColourAsMono;
    default: return DisplayKind::EgaEnhanced;
    }
}

// What may follow /c as an argument of its own: a name that begins with a letter, or a host path.
bool LooksLikeName(std::string_view argument) {
    // Keeps a character code from being taken for a file: after "/c", "65" starts with a digit and
    // stays an argument of its own, while "../my" is accepted for its slash.
    return !argument.empty() && !IsOption(argument) &&
           (IsLetter(argument[0]) || argument.find('/') != std::string_view::npos);
}

void ApplyOption(char letter, std::string_view rest, EditorOptions& options) {
    // With nothing after the letter the variant is a zero character, which matches none of the
    // variants tested below.
    const char variant = rest.empty() ? '\0' : ToLower(rest[0]);
    switch (letter) {
    case 'b': options.blankScreen = true; break;
    // A bare /c stands for glyd.cfg.
    case 'c': options.configName = AddDefaultExtension(rest.empty() ? "glyd" : DosName(rest), "cfg"); break;
    // A drive that does not exist leaves the earlier choice in place.
    case 'd': options.workingDrive = DriveExists(variant) ? variant : options.workingDrive; break;
    case 'e': options.display = EgaKind(variant); break;
    case 'f': options.display = DisplayKind::EgaMono; break;
    case 'g': options.display = DisplayKind::Cga; break;
    case 'h': options.display = variant == '1' ? DisplayKind::HerculesPage1 : DisplayKind::Hercules; break;
    case 'l': options.configName = LAST_RUN_CONFIG; break;
    case 'm': options.mouse = MouseMode::Forced; break;
    case 'n': options.mouse = MouseMode::None; break;
    case 'p': options.abortPolling = false; break;
    case 'v': options.display = DisplayKind::Vga; break;
    // A doubled x asks for plain boxes, a single one for image mode.
    case 'x': (variant == 'x' ? options.plainBoxes : options.imageMode) = true; break;
    }
}

}  // namespace

EditorOptions ParseOptions(const Arguments& arguments) {
    // The character is asked for only when the command line is empty; a single option is enough to
    // prevent it.
    EditorOptions options{.askForChar = arguments.empty()};
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        // A lone option sign is too short to carry a letter and is treated as a positional
        // argument.
        if (IsOption(argument) && argument.size() > 1) {
            const char letter = ToLower(argument[1]);
            std::string_view rest = argument.substr(2);
            // A name taken here moves the index on, so it is not read again as a font or a
            // character.
            if (letter == 'c' && rest.empty() && at + 1 < arguments.size() && LooksLikeName(arguments[at + 1]))
                rest = arguments[++at];
            ApplyOption(letter, rest, options);
        } else if (at == 0) {
            // Positions count options as well: in "/b roman" the second argument is "roman", which
            // is read as the character and not as the font.
            options.fontName = DosName(argument);
        } else if (at == 1) {
            options.code = ParseCharCode(argument).value_or(DEFAULT_CHAR);
        }
    }
    return options;
}

void PrintUsage() {
    ConsolePutText(
        " Usage:  glyd [font [character]] [/b /c[file] /d[drive] /e /g /h /m /n]\n"
        "\n b - Come up with blank screen\n"
        " c - Use a configuration file to do screen setup\n"
        " d - Specify drive to use for working font file\n"
        " e - Force the use of EGA video mode\n"
        " g - Force the use of CGA video mode\n"
        " h - Force the use of Hercules graphics mode\n"
        " m - Force use of Mouse, even if not detected\n"
        " n - Do not use the mouse, even if one is present\n"
        " v - Force the use of VGA mode\n");
}
