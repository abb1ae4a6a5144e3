// The font or image, and the windows, with which the editor comes up.
#pragma once

#include "editor/shell/options.h"

enum class FirstWork { Font, Image, Failed };

FirstWork OpenFirstWork(const EditorOptions& options);
