/*
 * Runs the benchmark in a sandbox, the programs first and then the editor, or shows just the
 * editor's first frame when FIRST_FRAME is the first argument.
 */
#include "platform/console.h"
#include "tests/bench/bench.h"
#include "tests/support/sandbox.h"

namespace {

int BenchMain(const Arguments& arguments) {
    if (!arguments.empty() && arguments[0] == FIRST_FRAME)
        return ShowFirstFrame({arguments.begin() + 1, arguments.end()});
    // Made after the check above, because the first-frame process opens a font that its parent
    // left in the current folder.
    const Sandbox sandbox;
    Print("%-52s %9s %7s %9s %7s %7s %7s\n", "work", "ours ms", "MB", "peer ms", "MB", "ratio", "bar");
    BenchPrograms();
    BenchEditor();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(BenchMain, argc, argv); }
