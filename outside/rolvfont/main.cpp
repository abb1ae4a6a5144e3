/*
 * Holds stops first, then passes RolvfontMain's result through EndAsStopped.
 */
#include "outside/rolvfont/rolvfont.h"
#include "outside/runbat/child_program.h"

int main(int argc, char** argv) {
    HoldStops();
    return EndAsStopped(RunProgram(RolvfontMain, argc, argv));
}
