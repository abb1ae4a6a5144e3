/*
 * Creates the window host and keeps it current while EditorMain runs.
 */
#include "editor/shell/life_cycle.h"
#include "platform/host/window.h"

int main(int argc, char** argv) {
    const auto window = MakeWindowHost("glyd");
    const auto current = UseHost(*window);
    return RunProgram(EditorMain, argc, argv);
}
