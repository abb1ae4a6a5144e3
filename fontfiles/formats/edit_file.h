// The edit file: a character as text, with its placement on the first line and then a star for each dot.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fontfiles/formats/dot_rows.h"
#include "fontfiles/formats/placement.h"

struct EditFile {
    Placement placement;
    DotRows dots;

    bool operator==(const EditFile&) const = default;
};

// Blank margins go into the placement, so that the ink and the advance stay where they are.
EditFile TrimmedToInk(const EditFile& picture);
// One for each row, without trailing blanks.
std::vector<std::string> EditFileLines(const DotRows& dots);
std::string EncodeEditFile(const EditFile& picture);

// By its first line alone.
bool IsEditFile(ByteView file);

enum class StrayKind { TooWide, TooHigh, TooLow, Invalid };

struct EditFileListener {
    // Told of each character that cannot be taken. True leaves it out and goes on.
    std::function<bool(StrayKind kind, int character)> goOn = [](StrayKind, int) { return true; };
    // Told how many of the picture's lines have been read.
    std::function<void(int lines)> lineRead = [](int) {};
};

enum class EditFileStatus { Read, BadNumber, NoPicture, Stopped };

struct DecodedEditFile {
    EditFileStatus status;
    EditFile picture{};        // trimmed to its ink
    std::string_view error{};  // what is wrong with a bad number
};

// Takes dots in the columns 0 to 799 and the rows -199 to 599.
DecodedEditFile DecodeEditFile(ByteView file, const EditFileListener& listener = {});
