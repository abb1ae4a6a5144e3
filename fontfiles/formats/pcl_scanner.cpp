/*
 * Walks a PCL stream and hands out one command at a time. FindSequence finds an escape and keeps
 * the characters that open the sequence as a prefix; Next joins that prefix to each command letter
 * until a capital ends the sequence. Once malformed_ is set, Next gives nothing more.
 */
#include "fontfiles/formats/pcl_scanner.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace {

bool OpensParameters(int c) { return c >= '!' && c <= '/'; }
// The "capitals" end a sequence; the "small letters" name its group or go on to a further command.
bool IsCapital(int c) { return c >= '@' && c <= '^'; }
bool IsSmall(int c) { return c >= '`' && c <= '~'; }

bool CarriesData(std::string_view name) { return name.ends_with('W') || name == "&pX" || name == "*bV"; }

}  // namespace

std::optional<PclCommand> PclScanner::Next() {
    if (malformed_ || (prefix_.empty() && !FindSequence()))
        return std::nullopt;

    PclCommand command{.value = TakeValue()};
    const int letter = in_.U8();
    malformed_ = !IsCapital(letter) && !IsSmall(letter);
    if (malformed_)
        return std::nullopt;
    // Clearing one bit makes a small letter a capital and leaves a capital alone. After an escape,
    // "(s1p12V" gives "(sP" with 1 and then "(sV" with 12.
    command.name = prefix_ + static_cast<char>(letter & ~('a' - 'A'));
    if (IsCapital(letter))
        prefix_.clear();

    if (CarriesData(command.name)) {
        // The command itself is still returned, without data; the flag stops the next call.
        malformed_ = command.value < 0 || std::cmp_greater(command.value, in_.Remaining());
        if (!malformed_)
            command.data = in_.Take(command.value);
    }
    return command;
}

bool PclScanner::FindSequence() {
    do {
        const size_t escape = AsText(in_.Rest()).find('\033');
        if (escape == std::string_view::npos)
            return false;
        in_.Skip(escape + 1);
        // An escape as the very last byte is malformed: Peek gives -1, and the next search finds
        // nothing and returns false.
        malformed_ = in_.Remaining() == 0;
    } while (!OpensParameters(Peek()));

    prefix_ = static_cast<char>(in_.U8());
    if (IsSmall(Peek()))
        prefix_ += static_cast<char>(in_.U8());
    return true;
}

// The whole part of the number, which may be left out for 0.
int PclScanner::TakeValue() {
    const std::string_view rest = AsText(in_.Rest());
    const size_t length = std::min(rest.find_first_not_of(" +-.0123456789"), rest.size());
    return LeadingInteger(AsText(in_.Take(length))).value_or(0);
}
