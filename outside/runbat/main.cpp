#include "outside/runbat/runbat.h"

int main(int argc, char** argv) {
    HoldStops();
    return EndAsStopped(RunProgram(RunbatMain, argc, argv));
}
