#include "outside/rolvfont/rolvfont.h"

int main(int argc, char** argv) { return RunProgram(RolvfontMain, argc, argv); }
