#include "textimage/circle_info.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/names.h"
#include "platform/text.h"

namespace {

std::string NameIn(std::string_view value) { return DosName(value.substr(0, value.find_last_not_of(' ') + 1)); }

void ReadEntryKey(ComposeEntry& entry, std::string_view key, std::string_view value) {
    if (key == "bitmap")
        entry.bitmap = NameIn(value);
    else if (key == "xoffset")
        entry.offset.x = LeadingInteger(value).value_or(0);
    else if (key == "yoffset")
        entry.offset.y = LeadingInteger(value).value_or(0);
}

void ReadKey(CircleInfoFile& info, std::string_view key, std::string_view value) {
    const int number = LeadingInteger(value).value_or(0);
    if (key == "bitsize")
        info.bitSize = number;
    else if (key == "charsize")
        info.charSize = number;
    else if (key == "output")
        info.output = NameIn(value);
    else if (key == "xcenter")
        info.centre.x = number;
    else if (key == "ycenter")
        info.centre.y = number;
    else if (key == "char")
        info.entries.push_back({number});
    else if (!info.entries.empty())
        ReadEntryKey(info.entries.back(), key, value);
}

}  // namespace

std::string CircleInfoText(const CircleInfoFile& info) {
    std::string text = Format("bitsize=%u\n", info.bitSize);
    text += Format("charsize=%u\n", info.charSize);
    text += Format("output=%s\n", info.output);
    text += Format("xcenter=%d\n", info.centre.x);
    text += Format("ycenter=%d\n", info.centre.y);
    for (const ComposeEntry& entry : info.entries) {
        text += Format("char=%d\n", entry.id);
        text += Format("bitmap=%s \n", entry.bitmap);
        text += Format("xoffset=%d\n", entry.offset.x);
        text += Format("yoffset=%d\n", entry.offset.y);
    }
    return text;
}

CircleInfoFile ParseCircleInfo(std::string_view text) {
    CircleInfoFile info;
    for (const std::string_view line : Split(text, '\n'))
        if (const size_t equals = line.find('='); equals != std::string_view::npos)
            ReadKey(info, line.substr(0, equals), line.substr(equals + 1));
    return info;
}

std::optional<CircleInfoFile> ReadInfoFile(std::string_view name) {
    const auto text = ReadTextFile(name);
    return text ? std::optional(ParseCircleInfo(*text)) : std::nullopt;
}
