/*
 * Makes a terminal the host and runs InstallerMain on it; the terminal is declared first, so that
 * it outlives `current`.
 */
#include "installer/menu/installer.h"
#include "platform/host/terminal.h"

int main(int argc, char** argv) {
    const auto terminal = MakeTerminalHost();
    const auto current = UseHost(*terminal);
    return RunProgram(InstallerMain, argc, argv);
}
