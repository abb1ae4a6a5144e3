/*
 * Puts questions at the console and records the answers in the parameters or returns them. Y and N
 * are echoed, while Esc gives no answer, and the caller decides what that means: a no when asked
 * about an application, the end of the program when asked about overwriting.
 */
#include "installer/menu/questions.h"

#include <utility>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/names.h"
#include "platform/program.h"
#include "platform/text.h"

namespace {

// None for Esc, which is also what the end of the input answers.
std::optional<bool> ReadYesOrNo() {
    for (;;) {
        const char key = ToLower(static_cast<char>(ReadConsoleKey()));
        if (key == KEY_ESC)
            return std::nullopt;
        // Any other key is passed over and the wait goes on.
        if (key == 'y' || key == 'n') {
            Print("%c\n", key);
            return key == 'y';
        }
    }
}

bool AskInstallFor(std::string_view application) {
    Print("\n\nDo you want to install these fonts for %s (Y/N)?", application);
    return ReadYesOrNo().value_or(false);
}

std::string AskDownloadSetName() {
    PrintError("Enter the Download set name >>");
    const std::string name = DosName(Trimmed(ReadConsoleLine().value_or("")));
    // A name that comes out empty gets this one.
    return name.empty() ? "KSTREVON.PRS" : name;
}

}  // namespace

void Chime() {
    for (const int hertz : {800, 700, 800})
        SpeakerBeep(hertz, 1);
}

void AskAboutInstallation(InstallParameters& parameters) {
    // The list is emptied first and refilled by the answers, so in quiet mode no installer stays
    // in it, while the download set is left as given.
    const std::vector<Installer> found = std::exchange(parameters.installers, {});
    if (parameters.quietMode)
        return;
    if (!found.empty())
        Chime();
    for (const Installer& installer : found)
        if (AskInstallFor(installer.application))
            parameters.installers.push_back(installer);

    std::string& set = parameters.downloadSetName;
    // Asked before the name, so that a set that is not wanted needs none.
    if (!set.empty() && !AskInstallFor("Word"))
        set.clear();
    if (set == NAME_TO_ASK)
        set = AskDownloadSetName();
}

bool AskOverwrite() {
    Chime();
    Print(
        "WARNING: At least one of the font files that you have\n"
        "asked to be made has been found in this directory. You\n"
        "have two options:  Overwrite the existing font files\n"
        "with new font files by typing 'Y'; Or create only the\n"
        "font files that do not exist, leaving existing font\n"
        "files untouched by entering 'N'.\n"
        "Overwrite all files with new font files (Y/N)?");
    const auto answer = ReadYesOrNo();
    if (!answer) {
        // Esc is not echoed, so the line is ended here.
        Print("\n");
        ExitProgram(1);
    }
    return *answer;
}
