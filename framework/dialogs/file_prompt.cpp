/*
 * Asks for a file name until a file is opened or the user gives up. PromptOpenFile repeats
 * FilePrompt::Attempt, where an empty optional means another round and a PromptedFile, even one
 * without an open file, ends the prompt. A name may be given by the caller, typed or picked from a
 * list; apart from the null device, it then passes through CheckAndOpen. A step that fails leaves
 * its explanation in text_, which becomes the next round's prompt.
 */
#include "framework/dialogs/file_prompt.h"

#include "framework/dialogs/choice.h"
#include "framework/dialogs/markup.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/paged_text.h"
#include "framework/dialogs/prompts.h"
#include "framework/hooks.h"
#include "platform/names.h"
#include "platform/search.h"
#include "platform/text.h"

namespace {

// The folder of a missing file may be the mistake, so it is shown as long as three lines hold it.
constexpr size_t LONGEST_MISSING_NAME = 87;

bool IsNul(std::string_view name) { return EqualsIgnoringCase(name, "nul"); }

// The null device is never shown as the default, though an empty answer can still choose it.
bool OffersDefault(const FileQuestion& question) { return !question.name.empty() && !IsNul(question.name); }

std::string BuildFilePrompt(const FileQuestion& question) {
    std::string text = question.prompt;
    if (OffersDefault(question))
        text += Format("\n/d4(default %s)", NameForMessage(question.name));
    // Goes with the right button, which NextName enables only for reading.
    if (question.access == FILE_READ)
        text += "\n/d4To pick from a list click [R] or type a wildcard name";
    return text;
}

std::string MissingFilePrompt(std::string_view name, const FileQuestion& question) {
    // The prompt is markup, so names are escaped lest their characters be taken for codes.
    std::string text =
        Format("%s does not exist\n/d4Try another name", EscapeMarkup(FileNamePart(name, LONGEST_MISSING_NAME)));
    if (OffersDefault(question))
        text += Format("\n(default %s)",
                       EscapeMarkup(AddDefaultExtension(FileNamePart(question.name), question.defaultExtension)));
    return text;
}

std::optional<std::string> PickFileFromList(std::string_view typed, const FileQuestion& question) {
    const std::string folder = DirectoryPart(typed), filePart = FileNamePart(typed);
    // Nothing typed, or only a folder, lists everything with the default extension.
    const std::string pattern = AddDefaultExtension(filePart.empty() ? "*" : filePart, question.defaultExtension);
    auto names = ListDirectory(JoinPath(folder, pattern));
    // No list at all means a bad path; an empty list is a good path without matches.
    if (!names) {
        ShowMessage("Path given is invalid");
        return std::nullopt;
    }
    const size_t inFolder = names->size();
    // A wildcard typed with a folder confines the list to that folder. Otherwise the font path's
    // files are appended, if the question searches there.
    if (SearchesFontPath(question.search) && (folder.empty() || !HasWildcard(typed)))
        for (std::string& name : ListMatchingFiles(JoinPath(FontPath(), pattern)))
            names->push_back(std::move(name));
    if (names->empty()) {
        ShowMessage("No files found");
        return std::nullopt;
    }
    const auto picked = PickFromPagedList(*names, "/cFILES/c");
    if (!picked)
        return std::nullopt;
    // The position tells where a name came from. With 4 files from the folder and 3 from the font
    // path, picks 0 to 3 join the folder and 4 to 6 the font path.
    return JoinPath(*picked < inFolder ? folder : FontPath(), (*names)[*picked]);
}

// Keeps its own copy of the question, because the rounds use up its mode and sometimes its name.
class FilePrompt {
public:
    explicit FilePrompt(const FileQuestion& question)
        : question_(question), text_(BuildFilePrompt(question)), allowEmpty_(!question.name.empty()) {}

    // One round of asking and checking; none when another is needed.
    std::optional<PromptedFile> Attempt() {
        // The caller's mode holds for the first round only; a given name that fails would
        // otherwise be tried again for ever.
        const FilePromptMode mode = std::exchange(question_.mode, PROMPT_ASK);
        const Answer<std::string> answer = NextName(mode);
        if (answer.Aborted())
            return PromptedFile{};
        const bool tookDefault = answer.code == EV_DEFAULT;
        std::string name = tookDefault ? question_.name : answer.value;
        // Can happen after PROMPT_TRY_GIVEN, which takes the name away while allowEmpty_ keeps its
        // first value.
        if (tookDefault && name.empty()) {
            text_ = "No default was offered here.  Try again (you may stil abort).";
            return std::nullopt;
        }
        // Ends the prompt without an open file, and the flag tells this from an abort. A null
        // device typed for writing goes on like any other name.
        if (IsNul(name) && (tookDefault || question_.access == FILE_READ))
            return PromptedFile{{}, true};

        if (answer.code == EV_RIGHT || HasWildcard(name)) {
            const auto picked = PickFileFromList(name, question_);
            // A picked file is checked like a typed one; leaving the list starts another round.
            return picked ? CheckAndOpen(*picked) : std::nullopt;
        }
        name = AddDefaultExtension(name, question_.defaultExtension);
        // The picture being edited is asked about even when it was offered.
        const bool mayOverwrite = tookDefault && question_.access == FILE_WRITE && !IsEditedPicture(name);
        // A default accepted for writing is opened without the overwrite question, as is a name
        // under PROMPT_USE_GIVEN. A default for reading must still be found first.
        return CheckAndOpen(name, mode != PROMPT_USE_GIVEN && !mayOverwrite);
    }

private:
    Answer<std::string> NextName(FilePromptMode mode) {
        if (mode == PROMPT_USE_GIVEN)
            return {.value = question_.name};
        if (mode == PROMPT_TRY_GIVEN) {
            // Taking the name out of the question means that the prompts after this one offer no
            // default.
            Answer<std::string> given{.value = std::exchange(question_.name, "")};
            text_ = BuildFilePrompt(question_);
            return given;
        }
        const bool reading = question_.access == FILE_READ;
        auto typed = PromptText(text_, LONGEST_TYPED_NAME, {.empty = allowEmpty_, .right = reading},
                                Format("Enter file name to %s", reading ? "READ" : "WRITE"));
        return {typed.code, DosName(typed.value)};
    }

    // Without askFirst, a file is neither looked for nor asked about before it is opened.
    std::optional<PromptedFile> CheckAndOpen(const std::string& name, bool askFirst = true) {
        // The program would delete what it had written there, or lose its own work.
        if (question_.access == FILE_WRITE && IsWorkFile(name)) {
            // Both refusals come before the askFirst test, so a given name or an accepted default
            // meets them too.
            text_ = WorkFileRefusal(name);
            return std::nullopt;
        }
        // Anything else written there would take the place of the picture.
        if (question_.access == FILE_WRITE && !question_.picture && IsEditedPicture(name)) {
            text_ = EditedPictureRefusal(name);
            return std::nullopt;
        }
        // When this fails, the file is missing if reading and already there if writing, which is
        // how the two branches below treat it.
        if (!askFirst || FileNameAcceptable(name, question_.access, question_.search))
            return Open(name);
        if (question_.access == FILE_READ) {
            text_ = MissingFilePrompt(name, question_);
            return std::nullopt;
        }
        const Reply overwrite =
            AskYesNoOrAbort(Format("%s already exists.\n/d4Do you wish to overwrite it?", NameForMessage(name)));
        if (overwrite == Reply::Yes)
            return Open(name);
        if (overwrite == Reply::Aborted)
            return PromptedFile{};
        // Replaces any refusal left from an earlier round; answering no leads back to the plain
        // question.
        text_ = BuildFilePrompt(question_);
        return std::nullopt;
    }

    // A failed open still ends the prompt after its message, so the caller has to test the result.
    PromptedFile Open(const std::string& name) const {
        PromptedFile file{OpenWithSearch(name, question_.search, question_.access)};
        if (!file)
            ShowMessage("Error opening %s", NameForMessage(name));
        return file;
    }

    FileQuestion question_;
    std::string text_;
    bool allowEmpty_;
};

}  // namespace

std::string WorkFileRefusal(std::string_view name) {
    return Format("%s is a work file of GLYD.\n/d4Try another name", NameForMessage(name));
}

std::string EditedPictureRefusal(std::string_view name) {
    return Format("%s is the picture being edited, which only goes back whole as a picture.\n/d4Try another name",
                  NameForMessage(name));
}

PromptedFile PromptOpenFile(const FileQuestion& question) {
    FilePrompt prompt(question);
    for (;;)
        if (auto file = prompt.Attempt())
            return std::move(*file);
}
