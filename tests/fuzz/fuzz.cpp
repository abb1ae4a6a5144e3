/*
 * Gives each fuzz target a confined place to run and the checks that stop it. FuzzInSandbox sets
 * up folder, settings and host and then calls the target's Fuzz. Broken rules end in Require,
 * whose abort a fuzzer sees as a crash.
 */
#include "tests/fuzz/fuzz.h"

#include <cstdlib>

#include "platform/console.h"

bool ConfinedHost::Reaches(std::string_view path) {
    // The added slash keeps /tmp/ab from passing as part of /tmp/a. Relative paths count as inside
    // unless they contain two dots in a row, even within a name.
    const bool inside = !path.starts_with('/') || path == folder_ || path.starts_with(folder_ + '/');
    return inside && path.find("..") == std::string_view::npos;
}

void FuzzInSandbox(ByteView input) {
    const Sandbox sandbox;
    const auto memory = ScopedSetting("KV_MEMORY", "1500000"), expanded = ScopedSetting("KV_EMS", "0");
    const auto path = ScopedSetting("PATH", ""), temporary = ScopedSetting("TMP", "");
    // Has to follow the sandbox, because the host notes the current folder when it is constructed.
    ConfinedHost host;
    host.freeSpace = 4'000'000;
    Fuzz(input);
}

void Require(bool holds, std::string_view what) {
    if (holds)
        return;
    PrintError("This does not hold: %s\n", what);
    std::abort();
}

int RunChecked(const ProgramEntry& entry, const Arguments& arguments) {
    const int status = RunProgram(entry, arguments);
    Require(status >= -2 && status <= 1, "the exit status is a known one");
    return status;
}

const PictureFont& SeedFont() {
    static const PictureFont font = {{' ', {.advance = 4}},
                                     {'A', NoisePicture({9, 12})},
                                     {'C', {.advance = 6}},
                                     {'p', {5, -1, 2, {"###", "#.#", "###", "#..", "#.."}}},
                                     {200, NoisePicture({20, 3}, 2)}};
    return font;
}
