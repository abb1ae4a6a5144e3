// What the command lines of the text-image programs have in common.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/program.h"
#include "textimage/canvas_tiff.h"

// Positional values. One that is missing, or is not a number, counts as empty or 0.
struct Values {
    Arguments list;

    std::string Text(size_t index) const { return index < list.size() ? list[index] : ""; }
    std::string Name(size_t index) const;
    int Integer(size_t index) const;
    double Real(size_t index) const;
};

struct ImageCommandLine {
    Values values;
    int stripRows = DEFAULT_STRIP_ROWS;
};

// Takes out "/c" with its number and "/u", wherever they stand.
ImageCommandLine ParseImageCommandLine(const Arguments& arguments);

// What a program says when it is started without arguments.
void ShowBanner(Stream stream, std::string_view titleLine);
