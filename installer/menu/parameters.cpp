/*
 * Reads a typed oblique angle leniently, and ends the program with a message and a beep when an
 * installation cannot go on.
 */
#include "installer/menu/parameters.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/program.h"
#include "platform/text.h"

double ParseAngle(std::string_view text) {
    const double angle = LeadingReal(text).value_or(0);
    // An infinite or NaN reading counts as 0 too.
    return std::isfinite(angle) ? angle : 0;
}

void FailInstallation(std::string_view message, Stream stream) {
    ConsoleWrite(stream, message);
    SpeakerBeep(1000, 4);
    ExitProgram(1);
}

void RefuseFlagValue(std::string_view flag, std::string_view value) {
    FailInstallation(Format("Error: Flag %s takes no value, not '%s'.\n", flag, value), Stream::Error);
}
