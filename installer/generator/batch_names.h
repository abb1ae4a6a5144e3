// The rule for names and codes from outside that go into the lines of a batch file.
#pragma once

#include <string>
#include <string_view>

// False when the text holds '>', '<', '|', a double quote or a control character such as a line end, any of which
// would change what the line does. The caller refuses such a text.
bool SafeInBatchLine(std::string_view text);

// A safe name as a batch line holds it: in double quotes when it has blanks, and only then.
std::string BatchName(std::string_view name);
