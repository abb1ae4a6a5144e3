/*
 * Routes text to standard output, the running capture or the screen, and pages through a finished
 * capture. An engaged captureBuffer is what marks a capture as running.
 */
#include "framework/dialogs/console_output.h"

#include <optional>

#include "framework/dialogs/paged_text.h"
#include "framework/screen/draw.h"
#include "platform/console.h"

namespace {

constexpr size_t LONGEST_CAPTURE = 1999;

std::optional<std::string> captureBuffer;

}  // namespace

void ConsolePutText(std::string_view text) {
    if (!GetGraphicsModeFlag()) {
        ConsoleWrite(Stream::Output, text);
    } else if (captureBuffer) {
        *captureBuffer += text.substr(0, LONGEST_CAPTURE - captureBuffer->size());
    } else {
        for (const char c : text)
            DrawTextChar(c);
    }
}

ScopeGuard BeginCapture() { return ScopedValue(captureBuffer, std::string()); }

void ShowCapture() {
    // The capture is closed before paging starts, so output produced meanwhile is not added to it.
    const std::string text = std::exchange(captureBuffer, std::nullopt).value_or("");
    if (!text.empty())
        ShowPagedText(text);
}
