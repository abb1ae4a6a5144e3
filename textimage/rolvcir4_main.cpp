#include "textimage/programs.h"

int main(int argc, char** argv) { return RunProgram(RingsAndLinesMain, argc, argv); }
