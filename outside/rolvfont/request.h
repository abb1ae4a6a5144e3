// What the user asks ROLVFONT to make, checked and with its files found.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/program.h"
#include "textimage/text.h"

enum class ImageKind { Rotate, Circle, Ring };

struct Request {
    ImageKind kind = ImageKind::Rotate;
    std::string outline, output;  // DOS names in full that a batch line can hold
    std::string outputAsGiven;
    std::string text;  // one line of codes and escapes that does not begin with '@'
    TranslationMap map;
    std::optional<double> points, angle, spacing, radius, arc, centre, oblique, thickness;
    bool reverse = false;
};

// Ends the program when the request is unsound.
Request ParseRequest(const Arguments& arguments);

[[noreturn]] void RefuseRequest(std::string_view reason);
