// What kind of file an input name stands for.
#pragma once

#include <string>

// A soft font's orientation is its header's business, and screen fonts are like any others of their format.
enum class InputType { HouseFont, SoftFont, Picture };

// Gives a name without an extension the house fonts'. When no file has the name as it stands, the extension is written
// in small letters.
InputType InputTypeFromExtension(std::string& path);
