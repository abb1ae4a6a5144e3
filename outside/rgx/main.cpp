#include "outside/rgx/rgx.h"

int main(int argc, char** argv) { return RunProgram(GeneratorMain, argc, argv); }
