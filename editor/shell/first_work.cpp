/*
 * Settles what the editor opens with and puts the first windows round it. OpenNamedWork sorts the
 * name from the command line into one of three outcomes; after Named::Font the font is still to be
 * loaded, after the other two a blank font is already in place. Windows come last, because they
 * show characters of the font or picture loaded before them. When a configuration is named,
 * OpenConfiguredWork takes over both the final font load and the windows.
 */
#include "editor/shell/first_work.h"

#include "editor/characters/buffer_table.h"
#include "editor/characters/char_prompts.h"
#include "editor/font/image_commands.h"
#include "editor/font/image_types.h"
#include "editor/font/load_font.h"
#include "editor/shell/config.h"
#include "editor/shell/desktop.h"
#include "editor/windows/pointer_shapes.h"
#include "editor/windows/view.h"
#include "editor/windows/window_manager.h"
#include "framework/dialogs/messages.h"
#include "framework/input/pointer.h"
#include "framework/screen/display.h"
#include "framework/system/file_search.h"
#include "platform/names.h"

namespace {

// What the name on the command line turned out to be.
enum class Named { Font, NewFont, Image };

// "nul" is the DOS null device, named here when no font file is to be read.
void LoadBlankFont() { ReportStatus(LoadFont(LoadOccasion::StartUp, "nul"), 4300); }

// An empty name goes to LoadFont as no name at all. A load that is abandoned is not reported as an
// error; the blank font takes its place, so that start-up can go on.
void LoadFirstFont(const std::string& name) {
    const Status status = LoadFont(LoadOccasion::StartUp, name.empty() ? std::nullopt : std::optional(name));
    if (status == Status::Abandoned)
        LoadBlankFont();
    else
        ReportStatus(status, 4300);
}

// Reached in image mode when the file does not exist yet. The extension decides: a known image
// type makes the name the picture to be written later, anything else makes it the name of the
// blank font.
Named OpenNewWork(const std::string& name) {
    LoadBlankFont();
    const auto type = ImageTypeByExtension(name);
    if (!type) {
        WorkingFont().name = name;
        return Named::NewFont;
    }
    CurrentImageDefaults() = {*type, name, name};
    return Named::Image;
}

// Opens anything but an existing font, which the caller loads.
Named OpenNamedWork(const EditorOptions& options) {
    if (options.fontName.empty())
        return Named::Font;
    const std::string name = AddDefaultExtension(options.fontName, "fon");
    File file = OpenWithSearch(name, SEARCH_FONT);
    // Outside image mode a missing file still counts as a font, so that LoadFirstFont meets the
    // name and reports the outcome.
    if (!file)
        return options.imageMode ? OpenNewWork(name) : Named::Font;
    // A file that cannot be read gives no contents, passes over the picture test and ends as
    // Named::Font below.
    const auto contents = file.ReadAll();
    if (const auto why = contents ? WhyPictureUnreadable(*contents, file.Name()) : std::nullopt) {
        // Not a font either. The editor starts blank, under a name of its own, so the picture is never written over.
        ShowMessage("%s is %s.", NameForMessage(file.Name()), *why);
        LoadBlankFont();
        return Named::NewFont;
    }
    if (!contents || !SniffImageType(*contents))
        return Named::Font;
    LoadBlankFont();
    CurrentImageDefaults().picture = file.Name();
    // An image that could not be read must not be written over with a blank one.
    if (!Succeeded(ReadImageFile(options.code, file.Name())))
        return Named::NewFont;
    // Set only after the read has succeeded, unlike the picture name above.
    CurrentImageDefaults().lastName = file.Name();
    return Named::Image;
}

// Opens two windows on the same character, side by side. On a screen 640 wide and 350 high the
// small one spans columns 365 to 634 and the large one 6 to 360. The large one is tried only if
// the small one exists, and without both the set-up counts as failed.
bool StandardSetup(int code) {
    const auto busy = UsePointerShape(BUSY_POINTER);
    const int width = ScreenWidth(), height = ScreenHeight();
    EditWindow* small = CreateWindow({width / 2 + 45, width - 6, 124, height - 16}, code, FirstView::FrameOnly);
    EditWindow* large =
        small ? CreateWindow({6, width / 2 + 40, 17, height - 17}, code, FirstView::FrameOnly) : nullptr;
    if (!large)
        return false;
    FitWindowToRange(*large, Redraw::Yes, {8, 8});
    CentreWindow(*small, Redraw::Yes);
    return true;
}

void OpenConfiguredWork(const EditorOptions& options, Named named) {
    const auto config = ReadConfig(options.configName);
    if (config)
        ApplyConfigDefaults(*config);
    // A font named on the command line goes before the one in the configuration, and is also used
    // when the configuration cannot be read.
    const std::string font = options.fontName.empty() && config ? config->fontFile : options.fontName;
    // A picture or a new font is already in place for the other outcomes, and a font loaded here
    // would replace it.
    if (named == Named::Font && !font.empty())
        LoadFirstFont(font);
    if (config)
        OpenConfigWindows(*config);
}

}  // namespace

FirstWork OpenFirstWork(const EditorOptions& options) {
    WorkingFont().workingDrive = options.workingDrive;
    const Named named = OpenNamedWork(options);
    // A picture named without image mode is read as well, but the run then counts as font work.
    const bool image = named == Named::Image && options.imageMode;
    const bool configured = !options.configName.empty();
    if (image) {
        SetDefaultBitmapSize(LARGEST_BITMAP);
        CurrentImageDefaults().pictureCode = options.code;
    }
    // With a configuration the real font waits for OpenConfiguredWork, since the file may name one
    // and set defaults first; until then the blank font stands in.
    if (named == Named::Font)
        LoadFirstFont(configured ? "nul" : options.fontName);

    int code = options.code;
    if (options.askForChar)
        code = AskChar({.prompt = "Enter a character to edit first", .byDefault = DEFAULT_CHAR}).ValueOr(DEFAULT_CHAR);
    ShowStatusText(WorkingFont().name);

    // A configuration goes before the blank screen option, which is not looked at here. The
    // character code chosen above matters only to the standard set-up.
    if (configured) {
        OpenConfiguredWork(options, named);
    } else if (!options.blankScreen && !StandardSetup(code)) {
        ShowMessage("SETUP ERROR -- Could not create standard setup.");
        return FirstWork::Failed;
    }
    return image ? FirstWork::Image : FirstWork::Font;
}
