/*
 * Runs ConverterMain through RunProgram and returns the result as exit status.
 */
#include "installer/converter/converter.h"

int main(int argc, char** argv) { return RunProgram(ConverterMain, argc, argv); }
