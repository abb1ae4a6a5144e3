/*
 * Runs EffectsMain through RunProgram, whose result becomes the exit code.
 */
#include "effects/halvex.h"

int main(int argc, char** argv) { return RunProgram(EffectsMain, argc, argv); }
