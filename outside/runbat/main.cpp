#include "outside/runbat/runbat.h"

int main(int argc, char** argv) { return EndAsStopped(RunProgram(RunbatMain, argc, argv)); }
