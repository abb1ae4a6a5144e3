// The real program in a real window.
#include "editor/windows/mapping.h"
#include "platform/format.h"
#include "tests/editor/editor_fixture.h"

namespace {

// The screen is so small that the window opens at scale 1. $1 is what xdotool does once the editor is up.
constexpr char WITH_EDITOR[] = R"(
    timeout -s KILL 100 glyd test.fon A & editor=$!
    window=$(timeout 100 xdotool search --sync --onlyvisible --name '^glyd$')
    until [ -e 'glyd.$$$' ] || ! kill -0 $editor; do sleep 0.1; done
    sleep 1
    eval "$1"
    wait $editor
)";

Outcome RunOnDesktop(const std::string& actions, const std::string& audioDriver = "dummy") {
    const auto noWayland = ScopedSetting("WAYLAND_DISPLAY", ""), sound = ScopedSetting("SDL_AUDIODRIVER", audioDriver);
    // The libraries behind the window keep memory to the end; the editor's own is checked by every other test.
    const auto leaks = ScopedSetting("LSAN_OPTIONS", "detect_leaks=0");
    return RunCommand(
        {"xvfb-run", "-a", "-s", "-screen 0 800x600x24 -noreset", "sh", "-c", WITH_EDITOR, "sh", actions});
}

using DesktopWindow = EditorTest;

TEST_F(DesktopWindow, AClickedDotIsSaved) {
    Point dot;
    host.Then([&] { dot = PixelToCellCentre({1, 0}, *CurrentWindow()).value(); });
    Edit();

    const Outcome outcome = RunOnDesktop(Format(
        "xdotool mousemove --window $window %d %d click --delay 0 1 key --delay 0 f s Return s q", dot.x, dot.y));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    PictureFont expected = SampleFont();
    expected['A'].rows.back()[1] = '#';
    EXPECT_EQ(ReadPictureFont(FileBytes("test.fon")), expected);
    EXPECT_THAT(FolderContents(), testing::ElementsAre("test.fon"));
}

TEST_F(DesktopWindow, WithoutASoundDeviceABeepIsSilent) {
    // The beep is for the letter, which a number prompt refuses. No machine has a sound card of that number.
    const auto noCard = ScopedSetting("ALSA_CARD", "99");
    const Outcome outcome = RunOnDesktop("xdotool key --delay 0 m v x Escape s q", "alsa");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
}

TEST_F(DesktopWindow, WithoutADisplayTheEditorSaysSo) {
    const auto noX = ScopedSetting("DISPLAY", ""), noWayland = ScopedSetting("WAYLAND_DISPLAY", "");
    const Outcome outcome = RunCommand({"glyd", "test.fon"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, testing::HasSubstr("needs a graphical display"));
}

}  // namespace
