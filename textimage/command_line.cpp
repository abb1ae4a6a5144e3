#include "textimage/command_line.h"

#include "platform/names.h"
#include "platform/text.h"

std::string Values::Name(size_t index) const { return DosName(Text(index)); }
int Values::Integer(size_t index) const { return LeadingInteger(Text(index)).value_or(0); }
double Values::Real(size_t index) const { return LeadingReal(Text(index)).value_or(0); }

ImageCommandLine ParseImageCommandLine(const Arguments& arguments) {
    ImageCommandLine line;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string option = IsOption(arguments[at]) ? LowercaseString(arguments[at]) : "";
        if (option == "/u") {
            line.stripRows = 0;
        } else if (option == "/c" || (option.starts_with("/c") && LeadingInteger(option.substr(2)))) {
            const bool numberFollows = option == "/c" && at + 1 < arguments.size();
            const int rows = LeadingInteger(numberFollows ? arguments[++at] : option.substr(2)).value_or(0);
            line.stripRows = rows < 0 ? DEFAULT_STRIP_ROWS : rows;
        } else {
            line.values.list.push_back(arguments[at]);
        }
    }
    return line;
}

void ShowBanner(Stream stream, std::string_view titleLine) {
    ConsoleWrite(stream, titleLine);
    ConsoleWrite(stream, "\nUse 'ROLVFONT' to begin program.\n");
}
