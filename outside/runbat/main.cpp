#include "outside/runbat/runbat.h"

int main(int argc, char** argv) { return RunProgram(RunbatMain, argc, argv); }
