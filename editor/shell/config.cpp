/*
 * Moves the editor's set-up between the running program and a configuration file; the text format
 * itself is left to ParseConfig and ConfigText. Reading gives a ConfigFile without applying it.
 * The defaults are applied first and the windows opened in a second step, because they show
 * characters of the font that is loaded in between. Writing goes the other way, from a snapshot of
 * the present state to a prompted file.
 */
#include "editor/shell/config.h"

#include "editor/characters/buffer_table.h"
#include "editor/shell/desktop.h"
#include "editor/windows/guidelines.h"
#include "editor/windows/view.h"
#include "editor/windows/window_manager.h"
#include "framework/dialogs/dialog_box.h"
#include "framework/dialogs/file_prompt.h"
#include "framework/dialogs/help_hint.h"
#include "framework/dialogs/messages.h"
#include "framework/dialogs/prompts.h"
#include "framework/hooks.h"
#include "framework/system/file_search.h"
#include "platform/names.h"
#include "platform/search.h"

namespace {

constexpr std::string_view USUAL_CONFIG = "glyd.cfg";

// Used for writing and also as the fallback for reading, where a malformed line leaves the present
// value in place. The default character is not filled in, so it stays DEFAULT_CHAR.
ConfigFile PresentConfig() {
    ConfigFile config{.imageType = CurrentImageDefaults().type,
                      .fontFormat = WorkingFont().format,
                      .bitmapSize = DefaultBitmapSize(),
                      .help = HelpIsOn(),
                      .fontFile = WorkingFont().name,
                      .fontPath = FontPath()};
    for (const EditWindow* window : WindowTable())
        config.windows.push_back({window->outer, window->buffer->code, window->zoom, window->guidelinesOn});
    return config;
}

Point MiddleOfInk(const EditBuffer& buffer) {
    return buffer.HasInk() ? MiddlePixel(buffer.ink) : Point{MiddlePixel(buffer.range).x, 0};
}

bool OpenWindow(const WindowSetup& setup) {
    // A recorded zoom makes a fitted first view needless, so only the frame is asked for and
    // SetWindowZoom sets the view.
    EditWindow* window = CreateWindow(setup.outer, setup.code, setup.zoom ? FirstView::FrameOnly : FirstView::Fitted);
    if (!window)
        return false;
    if (setup.zoom)
        SetWindowZoom(MiddleOfInk(*window->buffer), *setup.zoom, *window, setup.guidelines ? Redraw::No : Redraw::Yes);
    if (setup.guidelines)
        ToggleGuidelines(*window);
    return true;
}

// False when there is no such folder.
bool SetFontPath(std::string path) {
    if (path.size() > 1 && path.ends_with('\\') && !path.ends_with(":\\"))
        path.pop_back();
    if (!DirectoryExists(path))
        return false;
    const auto current = GetCurrentDirectory();
    // The current folder is stored as an empty path. Both sides go through HostPath, so that names
    // of the same form are compared.
    StoreFontPath(path == "." || (current && HostPath(path) == HostPath(*current)) ? "" : path);
    MarkLayoutChanged();
    return true;
}

Status WriteConfig(FilePromptMode mode, std::string_view name) {
    PromptedFile file = PromptOpenFile({.mode = mode,
                                        .prompt = "Enter file to write configuration to",
                                        .defaultExtension = ".cfg",
                                        .name = std::string(name),
                                        .access = FILE_WRITE});
    if (!file)
        return Status::Abandoned;
    // Commit is tried only after a successful write, and a failure of either gives WriteError.
    return file.Write(AsBytes(ConfigText(PresentConfig()))) && file.Commit() ? Status::Done : Status::WriteError;
}

}  // namespace

std::optional<ConfigFile> ReadConfig(const std::string& name) {
    // There is no last run the first time, which is not worth a question or a complaint.
    if (name == LAST_RUN_CONFIG && !FileNameAcceptable(name, FILE_READ, SEARCH_CONFIG))
        return std::nullopt;
    PromptedFile file = PromptOpenFile({.mode = PROMPT_TRY_GIVEN,
                                        .prompt = "Enter file to read configuration from",
                                        .defaultExtension = ".cfg",
                                        .name = name,
                                        .search = SEARCH_CONFIG});
    if (!file)
        return std::nullopt;
    // A file that cannot be read counts as empty text, so the message appears and the present
    // settings come back.
    const ParsedConfig parsed = ParseConfig(AsText(file.ReadAll().value_or(Bytes())), PresentConfig());
    if (!parsed.complete)
        ShowMessage("Configuration file invalid");
    return parsed.config;
}

void ApplyConfigDefaults(const ConfigFile& config) {
    CurrentImageDefaults().type = config.imageType;
    WorkingFont().format = config.fontFormat;
    SetDefaultBitmapSize(config.bitmapSize);
    // Help is only switched off here; a file that asks for help leaves it as it is.
    if (!config.help)
        HelpOff();
    if (!config.fontPath.empty())
        SetFontPath(config.fontPath);
}

void OpenConfigWindows(const ConfigFile& config) {
    for (const WindowSetup& setup : config.windows)
        if (!OpenWindow(setup))
            return;
}

void WriteLastRunConfig() { WriteConfig(PROMPT_USE_GIVEN, LAST_RUN_CONFIG); }

void WriteConfigCommand() { ReportStatus(WriteConfig(PROMPT_ASK, USUAL_CONFIG), 9300); }

void SetFontPathCommand() {
    const auto dialog = BeginDialog();
    // Puts the font name back in the status line however the function returns.
    const ScopeGuard nameShownAgain([] { ShowStatusText(WorkingFont().name); });
    std::string text = "Enter new font path";
    if (!FontPath().empty()) {
        ShowStatusText(FontPath());
        text = Format("Current font path is %s\n\nEnter new path", NameForMessage(FontPath()));
    }
    for (;;) {
        const Answer<std::string> entry = PromptText(text, LONGEST_TYPED_NAME, {.empty = true});
        if (!entry.Entered() || SetFontPath(DosName(entry.value)))
            return;
        text = "That path does not exist.  Try again.";
    }
}
